#include "runtime/views/viewform.h"

viewForm::viewForm(QWidget *parent, int type) : QWidget(parent), formType(type)
{
}

viewForm::~viewForm() = default;

void viewForm::AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel, int sub_rIdToSel)
{
    Q_UNUSED(afterAddMain) Q_UNUSED(modalObjId) Q_UNUSED(rIdToSel) Q_UNUSED(sub_rIdToSel)
}

void viewForm::LoadData(int rIdToSel, bool warnOnNavFail)
{
    Q_UNUSED(rIdToSel) Q_UNUSED(warnOnNavFail)
}

void viewForm::Clear()
{
}

void viewForm::HandleAnswer(int code, const QByteArray &data)
{
    Q_UNUSED(code) Q_UNUSED(data)
}
