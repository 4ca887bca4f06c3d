// The loaded structure as other windows reach it: the structure pane owns it,
// the main window forwards look-ups and copies lists.
#include "app/mainwindow.h"

#include "designer/structure/sdiobjects.h"
#include "designer/structure/structurelookups.h"

// Null means either that no structure pane exists or that the pane's look-up found nothing.
omObject *MainWindow::objById(int id) const
{
    return structurePane ? structurePane->objById(id) : nullptr;
}

omForm *MainWindow::formById(int id) const
{
    return structurePane ? structurePane->formById(id) : nullptr;
}

omObject *MainWindow::objByName(const QString &name, bool byFullName) const
{
    return structurePane ? structurePane->objByName(name, byFullName) : nullptr;
}

omForm *MainWindow::formByName(const QString &name, bool byFullName) const
{
    return structurePane ? structurePane->formByName(name, byFullName) : nullptr;
}

omOperation *MainWindow::macroById(int id) const
{
    return structurePane ? structurePane->macroById(id) : nullptr;
}

omObject *MainWindow::linkObjBetween(int a, int b) const
{
    return structurePane ? structurePane->linkObjBetween(a, b) : nullptr;
}

// The list is a copy, but its pointers still lead to the structure's own forms. They must not be
// deleted by the caller or kept after the structure goes.
QList<omForm *> MainWindow::forms() const
{
    return structurePane ? structurePane->forms : QList<omForm *>();
}

QList<omOperation *> MainWindow::macros() const
{
    return structurePane ? structurePane->macros : QList<omOperation *>();
}

QList<int> MainWindow::objectOrder() const
{
    return structurePane ? structurePane->objSeq : QList<int>();
}

QList<int> MainWindow::macroOrder() const
{
    return structurePane ? structurePane->macroSeq : QList<int>();
}

// These are ids, not pointers; formById turns one into a form.
QList<int> MainWindow::formsWithTemplates() const
{
    return structurePane ? structurePane->templateIds : QList<int>();
}

QHash<QString, omObject *> MainWindow::embeddedObjects() const
{
    return structurePane ? structurePane->systemObjects : QHash<QString, omObject *>();
}

// Unlike the list getters this returns the address of the pane's own map, so edits through it
// change the loaded structure although the method is const. The pointer is valid only as long as
// the pane, and null without one.
QMap<QString, QString> *MainWindow::stringConstants() const
{
    return structurePane ? &structurePane->constants : nullptr;
}

// structureLookups is a temporary made for this one call over the pane's model, so the window
// holds no look-up state that could go stale.
omField *MainWindow::fieldByPath(omObject *obj, omField *field) const
{
    return structurePane ? structureLookups(structurePane->model).fieldByPath(obj, field) : nullptr;
}

QList<omField *> MainWindow::linkFieldsTo(omObject *obj, int targetObjId, bool withFieldLinks) const
{
    return structurePane ? structureLookups(structurePane->model).linkFieldsTo(obj, targetObjId, withFieldLinks)
                         : QList<omField *>();
}

QString MainWindow::columnRef(omObject *obj, omField *field, const QString &prefix) const
{
    return structurePane ? structureLookups(structurePane->model).columnRef(obj, field, prefix) : QString();
}

// Without a structure the text is returned as it came, so a caller still has something to show.
QString MainWindow::displayValue(const QString &value, omObject *obj, omField *field, bool hideZero,
                                 bool noGroupSeparator) const
{
    if (!structurePane)
        return value;
    return structureLookups(structurePane->model).displayValue(value, obj, field, hideZero, noGroupSeparator);
}

QString MainWindow::fieldLinkCaption(omObject *obj, omField *field, const QString &prefix) const
{
    return structurePane ? structureLookups(structurePane->model).fieldLinkCaption(obj, field, prefix) : QString();
}

QString MainWindow::objectLinkCaption(omField *field, const QString &prefix) const
{
    return structurePane ? structureLookups(structurePane->model).objectLinkCaption(field, prefix) : QString();
}

// Without a structure the answer is left and vertically centred, a valid alignment that callers
// can use without a check.
Qt::Alignment MainWindow::fieldAlignment(omObject *obj, omField *field) const
{
    if (!structurePane)
        return Qt::AlignLeft | Qt::AlignVCenter;
    return structureLookups(structurePane->model).fieldAlignment(obj, field);
}
