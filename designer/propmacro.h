#pragma once

#include <QWidget>

class QLabel;
class omOperation;

// The read-only summary of one operation on the structure pane's operation
// page. For now it shows the operation's full name; it emits GotoObjForm when
// the user follows a link to the object or form the operation works on.
class propMacro : public QWidget
{
    Q_OBJECT
public:
    explicit propMacro(QWidget *parent = nullptr);

    void setOperation(omOperation *operation);
    void clearOperation();
    omOperation *operation() const { return shown; }

signals:
    void GotoObjForm(int objFormId);

private:
    omOperation *shown = nullptr;
    QLabel *title;
};
