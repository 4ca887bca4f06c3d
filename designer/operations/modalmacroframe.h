#pragma once

// The base of the operation dialogs. It holds what every type shares: the
// name, prefix and active switch, the object or form with its record-card
// tabs, the run modes, the checks and keys of Save, and the working copy that
// Save hands to the structure pane. A dialog adds its form, its run modes,
// its own lists and its own loading, checks and writes.
#include "widgets/sizesavingdialog.h"

#include <QIcon>
#include <QList>
#include <QPair>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class MultiBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class omObject;
class omOperation;
class sdiObjects;

class modalMacroFrame : public sizeSavingDialog
{
    Q_OBJECT
public:
    // The widgets every operation form names alike.
    struct Widgets {
        QLayout *top = nullptr;
        QTabWidget *tabWidget = nullptr;
        QScrollArea *scrollArea = nullptr;
        QWidget *content = nullptr;
        QGridLayout *grid = nullptr;
        QLineEdit *editName = nullptr;
        QLineEdit *editPrefix = nullptr;
        QPushButton *activeYes = nullptr;
        QPushButton *activeNo = nullptr;
        QComboBox *boxObjForm = nullptr;
        QComboBox *boxExecution = nullptr;
        QLabel *labelTabs = nullptr;
        QWidget *controlBottom = nullptr;
        QToolButton *save = nullptr;
        QToolButton *cancel = nullptr;
    };
    template <class Ui>
    static Widgets widgetsOf(Ui *ui)
    {
        Widgets w;
        w.top = ui->vl_Main;
        w.tabWidget = ui->tabWidget;
        w.scrollArea = ui->scrollArea;
        w.content = ui->scrollAreaWidgetContents;
        w.grid = ui->gridLayout;
        w.editName = ui->editName;
        w.editPrefix = ui->editPrefix;
        w.activeYes = ui->radio_ActiveYes;
        w.activeNo = ui->radio_ActiveNo;
        w.boxObjForm = ui->boxObjForm;
        w.boxExecution = ui->boxExecution;
        w.labelTabs = ui->labelTabs;
        w.controlBottom = ui->controlBottom;
        w.save = ui->ctrl_Save;
        w.cancel = ui->ctrl_Cancel;
        return w;
    }

    // The working copy starts as `blank`, a new operation of the dialog's
    // class.
    modalMacroFrame(sdiObjects *pane, const QStringList &takenNames, omOperation *blank);
    ~modalMacroFrame() override;

    // Loads a copy of an operation of the dialog's class for an edit or as
    // the template of a copy; an operation of another class loads nothing.
    void setMacro(omOperation *macro, bool edit, bool copy);
    // The working copy.
    omOperation *operation() const { return workingCopy.get(); }

    // Fills `box` with an empty entry (-1) and the object's fields of the
    // types, each with its id: by full name (character codes) or in field
    // order, with the type icons or without.
    static void fillFieldBox(QComboBox *box, const omObject *object, const QList<int> &types, bool byFullName,
                             bool icons);
    // Adds one entry per (text, id), sorted as usefulFunctions::sortCaseInsensitive
    // sorts the texts, so that equal texts keep their own ids.
    static void addSorted(QComboBox *box, const QList<QPair<QString, int>> &entries, const QIcon &icon);
    // The current entry's int data; -1 for an empty box.
    static int currentId(const QComboBox *box);
    // Makes the entry carrying `id` current when there is one.
    static void selectId(QComboBox *box, int id);

    MultiBox *tabsBox = nullptr;
    // The tabs the box offers: those the object's card has.
    QMap<int, QString> tabByNumber;
    // The numbers the box does not offer (the card has no such tab yet):
    // those a loaded operation has, or all the others after a fresh choice.
    QList<int> unofferedTabs;
    bool freshTabChoice = false;
    QStringList takenNames;
    QString originalName;
    bool edit = false;
    bool copy = false;

signals:
    void SaveMacro(omOperation *macro, bool edit);

protected:
    // Builds the frame on the form the dialog has set up: called once by the
    // dialog's constructor, with the run modes it offers and whether it takes
    // 80 % of the main window's height at once.
    void buildFrame(const Widgets &widgets, const QList<int> &runModes, bool fullHeight);
    // The icon side of the object box, for the dialog's other boxes.
    int iconSide() const;

    // The typed working copy.
    template <class T>
    T *working() const
    {
        return static_cast<T *>(workingCopy.get());
    }
    template <class T>
    static omOperation *copied(const omOperation *source, bool copying);

    // A copy of `source` when it is of the dialog's class (its static copy
    // when copying, its copy constructor otherwise); null otherwise.
    virtual omOperation *copyOf(const omOperation *source, bool copying) const = 0;
    // The dialog's own lists: filled once at construction; refilled for the
    // object chosen (null for none).
    virtual void fillOwnLists() {}
    virtual void objectChosen(const omObject *object) { Q_UNUSED(object) }
    virtual void connectOwn() {}
    virtual void loadOwn() {}
    // Refuses with a mark; runs before the id is taken.
    virtual bool checkOwn() { return true; }
    virtual void writeOwn() {}

    sdiObjects *pane;
    Widgets w;
    // What an empty prefix editor is as wide as.
    QChar emptyPrefixSample = QLatin1Char('z');

private slots:
    void nameEdited(QString name);
    void prefixChanged(QString prefix);
    void prefixEdited(QString prefix);
    void objFormChanged(int idx);
    void saveAndClose();

private:
    void translateForm();
    void fillObjForm();
    void setupConnections();
    bool checkAndSave();

    std::unique_ptr<omOperation> workingCopy;
    // Set once SaveMacro went out: a click landing later saves nothing.
    bool saved = false;
};

template <class T>
omOperation *modalMacroFrame::copied(const omOperation *source, bool copying)
{
    auto *typed = dynamic_cast<const T *>(source);
    if (!typed)
        return nullptr;
    return copying ? T::copy(*typed) : new T(*typed);
}
