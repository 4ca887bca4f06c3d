#include "runtime/controls/ctrlobjset.h"

#include "ui_ctrlobjset.h"

#include "core/trtext.h"

#include <QAction>
#include <QEvent>

namespace {

const QString EmptyChoice = QStringLiteral("« »");

} // namespace

ctrlObjSet::ctrlObjSet(QWidget *parent, int sn, bool withEmpty)
    : QWidget(parent)
    , sn(sn)
    , ui(std::make_unique<Ui::ctrlObjSet>())
{
    ui->setupUi(this);
    ui->obj_Empty->setVisible(withEmpty);
    ui->obj_Empty->setToolTip(trText(QStringLiteral("not set")));

    // A read-only line edit switches its clear button off; this one keeps it.
    ui->lineEdit->setClearButtonEnabled(true);
    if (auto *clearAction = ui->lineEdit->findChild<QAction *>(QStringLiteral("_q_qlineeditclearaction"))) {
        clearAction->setEnabled(true);
        connect(clearAction, &QAction::triggered, this, qOverload<>(&ctrlObjSet::Clear));
    }

    ui->lineEdit->installEventFilter(this);
    connect(ui->obj_icon, &QPushButton::clicked, this, &ctrlObjSet::Click);
    connect(ui->obj_Empty, &QPushButton::clicked, this, &ctrlObjSet::emptyClicked);
}

ctrlObjSet::~ctrlObjSet() = default;

void ctrlObjSet::setValue(const QString &value)
{
    const QString separator = QStringLiteral("##");
    QString shown = value;
    if (value.contains(separator)) {
        const QStringList parts = value.split(separator);
        if (parts.size() == 3)
            shown = parts.first();
    }
    text = shown;
    showElided();
    isSet = true;
}

void ctrlObjSet::showElided()
{
    ui->lineEdit->setText(ui->lineEdit->fontMetrics().elidedText(text, Qt::ElideRight, width() - 2));
    ui->lineEdit->setCursorPosition(0);
}

void ctrlObjSet::Clear()
{
    ui->lineEdit->clear();
    text.clear();
    recordId = -1;
    emit Clear(sn);
    isSet = false;
}

void ctrlObjSet::emptyClicked()
{
    ui->lineEdit->setText(EmptyChoice);
    text = EmptyChoice;
    recordId = -1;
    emit Empty(sn);
    isSet = false;
}

bool ctrlObjSet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lineEdit && event->type() == QEvent::Resize && isSet)
        showElided();
    return QWidget::eventFilter(watched, event);
}
