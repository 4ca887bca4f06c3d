#include "runtime/controls/ctrltext.h"

#include "ui_ctrltext.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "platform/commandrunner.h"
#include "widgets/smartplaintextedit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRegularExpression>

namespace {
void logNotStarted(const QString &program)
{
    if (logger *log = logger::instance())
        log->write(QStringLiteral("Execute: \"%1\" could not be started").arg(program));
}
} // namespace

ctrlText::ctrlText(QWidget *parent, MainHost *mainWindow, int visibleLines, int joinMode, bool console)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ctrlText>())
    , mainWindow(mainWindow)
    , joinMode(joinMode)
    , console(console)
{
    ui->setupUi(this);

    editor = new SmartPlainTextEdit(this);
    editor->setAccessibleDescription(QStringLiteral("exec"));
    editor->setReadOnly(true);
    ui->horizontalLayout->insertWidget(0, editor, 1);

    if (visibleLines > 0) {
        const QFont font = mainWindow ? mainWindow->programFont() : QApplication::font();
        editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        editor->setFixedHeight(visibleLines * QFontMetrics(font).height() + 11);
    } else {
        editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    connect(editor, &QPlainTextEdit::textChanged, this, &ctrlText::ctrlTextChanged);
    connect(ui->obj_Right, &QPushButton::clicked, this, &ctrlText::btnRightClicked);
}

void ctrlText::setText(const QString &text)
{
    editor->setPlainText(text);
}

QStringList ctrlText::commandLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")))) {
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    return lines;
}

QString ctrlText::joinedCommands(const QStringList &lines, int joinMode)
{
    // A console shell reads the text: a line break runs the next line in any
    // case, "&&" after success, "||" after failure.
    const QString separator = joinMode == commandRunner::afterSuccess   ? QStringLiteral(" && ")
                              : joinMode == commandRunner::afterFailure ? QStringLiteral(" || ")
                                                                        : QStringLiteral("\n");
    return lines.join(separator);
}

void ctrlText::ctrlTextChanged()
{
    ui->obj_Right->setEnabled(!editor->toPlainText().isEmpty());
}

void ctrlText::btnRightClicked()
{
    const QStringList lines = commandLines(editor->toPlainText());
    if (lines.isEmpty())
        return;
    commandRunner *runner = commandRunner::current();
    if (console) {
        if (!runner->runInConsole(joinedCommands(lines, joinMode)))
            logNotStarted(runner->terminal());
        return;
    }
    runner->runChain(lines, joinMode, logNotStarted);
}

ctrlText::~ctrlText() = default;
