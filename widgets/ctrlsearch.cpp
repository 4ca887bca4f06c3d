#include "widgets/ctrlsearch.h"

#include "ui_ctrlsearch.h"

#include <QKeyEvent>

ctrlSearch::ctrlSearch(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ctrlSearch>())
{
    ui->setupUi(this);
    connect(ui->btnFind, &QPushButton::clicked, this, &ctrlSearch::btnFindClicked);
    ui->editSearchStr->installEventFilter(this);
    installEventFilter(this);
}

ctrlSearch::~ctrlSearch() = default;

void ctrlSearch::focusEditor()
{
    ui->editSearchStr->setFocus(Qt::OtherFocusReason);
}

bool ctrlSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        // An Escape in the search text is not taken by the line edit and
        // comes on to the bar itself: signalled once, there.
        if (watched == this)
            emit HideMe();
        return false;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == ui->editSearchStr) {
        btnFindClicked();
        return true;
    }
    return false;
}

void ctrlSearch::btnFindClicked()
{
    emit Find(ui->editSearchStr->text().trimmed());
}
