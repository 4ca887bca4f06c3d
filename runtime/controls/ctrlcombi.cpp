/*
 * Translates between the ticks of a MultiBox and the text stored for the field, and passes the
 * box's changes on as CombiChanged.
 */
#include "runtime/controls/ctrlcombi.h"

#include "ui_ctrlcombi.h"

#include "widgets/multibox.h"

namespace {

const QString Shown = QStringLiteral(", ");

} // namespace

ctrlCombi::ctrlCombi(QWidget *parent, int sn, const QStringList &values, bool logic)
    : QWidget(parent)
    , sn(sn)
    , logic(logic)
    , ui(std::make_unique<Ui::ctrlCombi>())
{
    ui->setupUi(this);
    box = new MultiBox(this);
    ui->horizontalLayout->addWidget(box);
    box->addItems(values);
    connect(box, &MultiBox::Changed, this, &ctrlCombi::CombiChanged);
}

ctrlCombi::~ctrlCombi() = default;

QString ctrlCombi::value() const
{
    const QStringList ticked = box->checkedItems();
    if (ticked.isEmpty())
        return QString();
    // Ticks a and b join to "a##b", and the outer signs complete "#a##b#". Without the return
    // above, no ticks would give "##" instead of an empty text.
    return QStringLiteral("#%1#").arg(ticked.join(QStringLiteral("##")));
}

QString ctrlCombi::displayText() const
{
    return box->checkedItems().join(Shown);
}

void ctrlCombi::setValue(const QString &stored)
{
    // "#a##b#" becomes "#a, b#", then "a, b". The double signs must go first, or removing single
    // ones would run the values together.
    QString text = stored;
    text.replace(QStringLiteral("##"), Shown);
    text.remove(QLatin1Char('#'));
    box->setCheckedItems(text.split(Shown, Qt::SkipEmptyParts));
}

void ctrlCombi::clear()
{
    box->setCheckedItems(QStringList());
}

void ctrlCombi::SetCombination(const QStringList &values)
{
    box->setCheckedItems(values);
    emit CombiChanged(values.join(Shown));
}
