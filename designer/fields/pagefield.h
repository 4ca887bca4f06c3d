#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class ContextMenu;
class QAction;
class QLayout;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class omField;
class omObject;
class sdiObjects;

// The base of every field property page: the edited field, its object, the
// structure pane, the common signals that the panel stores, the name check,
// the prefix box, the group choice and the edit menu of formula and text
// editors.
class pageField : public QWidget
{
    Q_OBJECT
public:
    pageField(int fieldType, QWidget *parent);
    ~pageField() override;

    // Stores the three values and lets the page fill its object-dependent
    // lists through its invokable update methods.
    void setGroupFields(omObject *object, sdiObjects *structurePane, const QStringList &fieldNames);

    // Every "fix" label of the layout tree gets the width of a label showing
    // the longest of their texts followed by "..".
    static void alignLabels(QLayout *layout);
    // The wheel guard over the layout tree, and every combo box there elides
    // long item texts at the right, is at least 10 characters wide and shows
    // at most 50 items.
    static void setupCombos(QLayout *layout);
    // The width alignLabels gives labels whose longest text is `longest`.
    static int labelWidthFor(const QString &longest);

    // The name, or the name followed by " " and the smallest free counter.
    QString makeUniqueName(const QString &name) const;
    static QString uniqueName(const omObject *object, const QString &name);
    // The name a field named after its source or target takes: `base` when
    // the prefix and `base` repeat no other field's full name, else the first
    // "base n" (n from 1) that no field bears as its name and whose full name
    // is free.
    QString freeLinkName(const QString &base) const;
    // The full names of the object's fields other than `fieldId`.
    static QStringList otherFullNames(const omObject *object, int fieldId);
    static QStringList fullNames(const omObject *object);

    // The prefix validator's expression.
    static const QString prefixPattern;

    int fieldType = 0;
    omField *field = nullptr;
    omObject *object = nullptr;
    sdiObjects *structurePane = nullptr;
    QStringList fieldNames;
    bool loading = false;

    ContextMenu *editMenu = nullptr;
    QPointer<QWidget> menuTarget;
    QAction *todayEntry = nullptr;
    QMenu *calcNumberMenu = nullptr;
    QMenu *calcDateMenu = nullptr;
    QMenu *textNumberMenu = nullptr;
    QMenu *textDateMenu = nullptr;
    QMenu *textStringMenu = nullptr;

    // The template a function entry inserts, with %1 and %2 filled.
    static QString functionTemplate(int fieldType, const QString &function, const QString &selection);

    // Shows the edit menu at `globalPos` for `editor`: the today entry when
    // `withToday`, of the function menus only those in `shown`.
    void showEditMenu(QWidget *editor, QPoint globalPos, bool withToday, const QList<QMenu *> &shown);
    // The point `pos` of a plain-text editor, lowered by half the height of its
    // text cursor, in global coordinates.
    static QPoint belowCursor(const QPlainTextEdit *editor, QPoint pos);

signals:
    void FieldNameEdited(QString name);
    void PrefixEdited(QLineEdit *lineEditName, QString prefix);
    void FieldSetDisplayList();
    void FieldSetDisplayTab();
    void FieldSetDisplayHidden();
    void FieldSetTab1();
    void FieldSetTab2();
    void FieldSetTab3();
    void FieldSetTab4();
    void FieldSetTab5();
    void FieldSetTab6();
    void FieldSetTab7();
    void FieldSetTab8();
    void FieldSetNewLine();
    void FieldSetSameLine();
    void TooltipEdited(QString tooltip);
    void FieldSetNoFilter();
    void FieldSetFilterBelow();
    void FieldSetFilterOnTab();

public slots:
    void editContextMenu(QPoint pos);
    void copyToClipboard();
    void pasteFromClipboard();
    void selectAll();
    void insertSquareBrackets();
    void insertTildaToday();
    void insertFunction();

protected slots:
    void fieldNameEdited(QString name);
    void prefixChanged(QString prefix);
    void fieldGroupChanged(int idx);

protected:
    // Fills the group combo from the object's group fields; enables `panel`
    // only when there is one.
    void fillGroupBox(QWidget *panel, class QComboBox *combo);
    // Selects the combo item whose data is "gr", else the first.
    void selectGroup(class QComboBox *combo);

private:
    void createEditMenu();
    void replaceSelection(const QString &text);
    QMenu *addFunctionMenu(const QString &title, const QStringList &functions);
};
