#pragma once

#include <QPointer>
#include <QWidget>

namespace Ui {
class propMacro;
}
class omForm;
class omObject;
class omOperation;
class sdiObjects;

// The read-only summary of the operation selected on the structure pane's
// operation page: the type's name as the tab text and, under it, the summary
// page of that type. It emits GotoObjForm when the page asks to select the
// object or form the operation works on.
class propMacro : public QWidget
{
    Q_OBJECT
public:
    // The parent is the structure pane, which the panel looks definitions up in.
    explicit propMacro(QWidget *parent = nullptr);
    ~propMacro() override;

    // The operation stays the structure's: the pane shows another one or
    // clears the panel before it deletes the one shown.
    void setOperation(omOperation *operation);
    void clearOperation();
    omOperation *operation() const { return shown; }
    // The summary page shown; null when there is none.
    QWidget *page() const { return shownPage; }

signals:
    void GotoObjForm(int objFormId);

private slots:
    void gotoObjFormClicked();

private:
    void dropPage();
    void showPageSetValue(const omObject *object, const omForm *form);
    void showPageRunMacro(const omObject *object, const omForm *form);
    void showPageMakeDoc(const omObject *object, const omForm *form);
    void showPageCase(const omObject *object, const omForm *form);
    void showPageDadataINN(const omObject *object, const omForm *form);
    void showPagePrevRecData(const omObject *object, const omForm *form);
    void showPageUrlEncode(const omObject *object, const omForm *form);
    // Builds the page of the operation's class and fills it; an operation of
    // another class gets no page.
    template <class Page, class Operation, class... Extra>
    void showPage(const omObject *object, const omForm *form, const Extra &...extra);

    Ui::propMacro *ui;
    sdiObjects *pane;
    omOperation *shown = nullptr;
    QPointer<QWidget> shownPage;
};
