#pragma once

#include "widgets/requesterwindow.h"

#include <QByteArray>
#include <QWidget>

// The base of the run-time form views: the form kind, the form and its main
// object (-1 until the view sets them), and the four operations the main
// window calls, empty here. Each view declares the ones it implements as
// public slots of the same names; the defaults give the shorter overloads the
// main window's connections name.
class viewForm : public QWidget, public RequesterWindow
{
    Q_OBJECT
public:
    viewForm(QWidget *parent, int formType);
    ~viewForm() override;

    int formType;
    int formId = -1;
    int mainObjId = -1;

public slots:
    virtual void AfterAddEdit(bool afterAddMain, int modalObjId, int rIdToSel, int sub_rIdToSel = -1);
    virtual void LoadData(int rIdToSel = -1, bool warnOnNavFail = false);
    virtual void Clear();
    void HandleAnswer(int code, const QByteArray &data = QByteArray()) override;
};
