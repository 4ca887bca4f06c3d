#pragma once

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace Ui {
class propField;
}
class QLineEdit;
class omField;
class omObject;
class pageField;
class sdiObjects;

// The panel beside the object designer's field list: shows the page of the
// selected field's type, stores the common settings the page reports and
// keeps the object's full field names unique.
class propField : public QWidget
{
    Q_OBJECT
public:
    propField(QWidget *parent, sdiObjects *structurePane, omObject *object);
    ~propField() override;

    void setObject(omObject *object);
    void setField(omField *field);
    void clearPage();
    QString makeUniqueFieldName(const QString &name) const;
    // The full names of the object's fields, in field order.
    QStringList fieldFullNames() const;
    // The page on show, or null.
    pageField *currentPage() const { return page; }

    omField *field = nullptr;
    sdiObjects *structurePane = nullptr;
    omObject *object = nullptr;
    QStringList tabNames;
    QStringList fieldNames;

signals:
    void NameEdited(int fieldId, QString oldName, QString newName);
    void ApplyCompositeFormula(int fieldId);

public slots:
    void fieldNameEdited(QString newName);
    void prefixEdited(QLineEdit *lineEditName, QString prefix);
    void fieldSetDisplayList();
    void fieldSetDisplayTab();
    void fieldSetDisplayHidden();
    void fieldSetTab(int tab);
    void fieldSetTab1();
    void fieldSetTab2();
    void fieldSetTab3();
    void fieldSetTab4();
    void fieldSetTab5();
    void fieldSetTab6();
    void fieldSetTab7();
    void fieldSetTab8();
    void fieldSetNewLine();
    void fieldSetSameLine();
    void tooltipEdited(QString tip);
    void fieldSetNoFilter();
    void fieldSetFilterBelow();
    void fieldSetFilterOnTab();

private:
    using Creator = void (propField::*)();
    static const QHash<int, Creator> &creators();

    // Makes the page of a field class, wires it and fills it.
    template <class Page> void showPage();

    void connectPage(pageField *newPage);
    void addPage(pageField *newPage);
    // Takes the page out of the layout and deletes it later: the page may be
    // inside one of its own slots (a host slot on NameEdited changing the
    // selection).
    void dropPage();
    void refreshNames();

    Ui::propField *ui;
    QPointer<pageField> page;
};
