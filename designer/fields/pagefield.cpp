/*
 * Holds what the field property pages share: label and combo layout, unique names, the name and
 * group slots, and one edit menu for all editors of a page. A page is given its object through
 * setGroupFields, which has the page refill its own lists by method name; the derived page then
 * loads the field. The loading flag separates filling widgets from user edits, and slots that
 * write to the field test it. The edit menu acts on the editor remembered in menuTarget, set each
 * time the menu is shown.
 */
#include "designer/fields/pagefield.h"

#include "core/logger.h"
#include "core/trtext.h"
#include "designer/forms/formnamecheck.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "widgets/menus/contextmenu.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextCursor>

// Accepts one or more characters outside the listed set; the minus stands last in the brackets and
// so means itself, not a range. "ab_" passes, "a.b" does not.
const QString pageField::prefixPattern = QStringLiteral("([^|<>()=\"&.+-]+$)");

pageField::pageField(int fieldType, QWidget *parent) : QWidget(parent), fieldType(fieldType)
{
    createEditMenu();
}

pageField::~pageField() = default;

void pageField::setGroupFields(omObject *object, sdiObjects *structurePane, const QStringList &fieldNames)
{
    this->object = object;
    this->structurePane = structurePane;
    this->fieldNames = fieldNames;
    // The three members are stored before this point because the update methods read them. Each
    // name must match an invokable method or slot of the derived page; a name that is not found
    // only leads to a log entry, so a misspelling does not show up when compiling.
    QList<const char *> methods;
    if (omField::isGroupable(fieldType))
        methods << "updateGroupBoxes";
    switch (fieldType) {
    case 10: methods << "updateObjBox"; break;
    case 26: methods << "updateFieldLink"; break;
    case 25: methods << "updateDateBoxes"; break;
    case 27: methods << "updateSmsBoxes"; break;
    default: break;
    }
    for (const char *method : methods) {
        if (!QMetaObject::invokeMethod(this, method, Qt::DirectConnection) && logger::instance())
            logger::instance()->write(QStringLiteral("%1 has no method %2")
                                          .arg(QLatin1String(metaObject()->className()), QLatin1String(method)));
    }
}

int pageField::labelWidthFor(const QString &longest)
{
    if (longest.isEmpty())
        return 0;
    // A temporary label is measured, so its margins count as well as the text. This needs a
    // running QApplication.
    QLabel measure(longest + QStringLiteral(".."));
    return measure.sizeHint().width();
}

void pageField::setupCombos(QLayout *layout)
{
    if (usefulFunctions *u = usefulFunctions::instance())
        u->guardWheel(layout);
    for (QWidget *widget : usefulFunctions::layoutWidgetsOfClass(layout, QStringLiteral("QComboBox"))) {
        auto *combo = qobject_cast<QComboBox *>(widget);
        if (!combo)
            continue;
        combo->view()->setTextElideMode(Qt::ElideRight);
        combo->setMinimumContentsLength(10);
        combo->setMaxVisibleItems(50);
    }
}

void pageField::alignLabels(QLayout *layout)
{
    QList<QLabel *> labels;
    QString longest;
    for (QWidget *widget : usefulFunctions::layoutWidgetsDescribed(layout, QStringLiteral("fix"))) {
        auto *label = qobject_cast<QLabel *>(widget);
        if (!label)
            continue;
        labels << label;
        // Length is counted in characters, and the first of several equally long texts is kept.
        if (label->text().size() > longest.size())
            longest = label->text();
    }
    // The width is known only after all labels have been seen, hence the second loop.
    const int width = labelWidthFor(longest);
    for (QLabel *label : labels)
        label->setFixedWidth(width);
}

QString pageField::uniqueName(const omObject *object, const QString &name)
{
    if (!object || object->fields.isEmpty())
        return name;
    QSet<QString> taken;
    for (const omField *f : object->fields)
        taken.insert(f->name);
    QString candidate = name;
    // With "Sum" and "Sum 1" taken, "Sum" becomes "Sum 2". The loop ends because the set of taken
    // names is finite. Prefixes play no part here.
    for (int n = 1; taken.contains(candidate); ++n)
        candidate = name + QLatin1Char(' ') + QString::number(n);
    return candidate;
}

QString pageField::makeUniqueName(const QString &name) const
{
    return uniqueName(object, name);
}

QString pageField::freeLinkName(const QString &base) const
{
    // Needs a field to be set: its id and prefix are read without a test.
    const QStringList others = otherFullNames(object, field->id);
    if (!others.contains(field->prefix + base))
        return base;
    // A counter on names alone can still repeat a full name when there is a prefix.
    QSet<QString> names;
    if (object)
        for (const omField *f : object->fields)
            names.insert(f->name);
    QString candidate = base;
    // Both tests must fail before a name is taken. With prefix "a", base "Sum", another field's
    // full name "aSum" and some field named "Sum 1", the result is "Sum 2". The edited field's own
    // name counts among the names too.
    for (int n = 1; names.contains(candidate) || others.contains(field->prefix + candidate); ++n)
        candidate = base + QLatin1Char(' ') + QString::number(n);
    return candidate;
}

QStringList pageField::otherFullNames(const omObject *object, int fieldId)
{
    QStringList names;
    if (!object)
        return names;
    for (const omField *f : object->fields)
        if (f->id != fieldId)
            names << f->fullName();
    return names;
}

QStringList pageField::fullNames(const omObject *object)
{
    QStringList names;
    if (object)
        for (const omField *f : object->fields)
            names << f->fullName();
    return names;
}

// The duplicate test looks at the other fields as they are now: a list kept
// from the page's start goes stale after an emptied or refused name.
void pageField::fieldNameEdited(QString name)
{
    if (loading || !field)
        return;
    auto *edit = qobject_cast<QLineEdit *>(sender());
    // Outer spaces go and inner runs shrink to one space: with prefix "p", "  Net   sum " is
    // tested as "pNet sum".
    name = name.simplified();
    const QString candidate = field->prefix + name;
    if (candidate == field->fullName())
        return;
    // A duplicate is announced and marked in the box, but the field keeps its former name.
    if (otherFullNames(object, field->id).contains(candidate)) {
        emit FieldNameEdited(name);
        if (edit)
            usefulFunctions::markInvalid(edit, true);
        return;
    }
    // An empty name is marked invalid yet still stored, unless its full name repeats another
    // field's.
    if (edit)
        usefulFunctions::markInvalid(edit, name.isEmpty());
    // Emitted before the assignment, so a directly connected receiver still finds the old name in
    // the field.
    emit FieldNameEdited(name);
    field->name = name;
    fieldNames = object ? fullNames(object) : fieldNames;
}

void pageField::prefixChanged(QString prefix)
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (!edit)
        return;
    // There is no test of the loading flag, so a prefix set by the program is fitted as well as a
    // typed one.
    formNameCheck::fitPrefix(nullptr, edit, prefix);
}

void pageField::fieldGroupChanged(int)
{
    if (loading || !field)
        return;
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo)
        return;
    const int id = combo->currentData().toInt();
    // The blank entry carries -1, and a combo without a current entry yields 0; both are stored as
    // -1, meaning no group. An id of 12 is stored as 12.
    field->group = id > 0 ? id : -1;
}

void pageField::fillGroupBox(QWidget *panel, QComboBox *combo)
{
    // clear() and the first addItem move the current index and would run fieldGroupChanged, which
    // would reset the field's group to -1. The former flag value is restored, so the method can
    // also be called while a page is loading.
    const bool was = loading;
    loading = true;
    const QList<omField *> groups = omObject::fieldsOfType(object, 31);
    if (panel)
        panel->setEnabled(!groups.isEmpty());
    combo->clear();
    // The blank entry must stay first: selectGroup falls back to index 0.
    combo->addItem(QString(), -1);
    for (const omField *g : groups)
        combo->addItem(g->fullName(), g->id);
    loading = was;
}

void pageField::selectGroup(QComboBox *combo)
{
    // Callers raise the loading flag first, otherwise this step would clear the group before it is
    // looked up below.
    combo->setCurrentIndex(0);
    if (field && field->group != -1) {
        const int idx = combo->findData(field->group);
        if (idx >= 0)
            combo->setCurrentIndex(idx);
    }
}

QMenu *pageField::addFunctionMenu(const QString &title, const QStringList &functions)
{
    auto *menu = new ContextMenu(trText(title), editMenu);
    // The entry's text is also the function name that insertFunction reads back, so only the title
    // is translated.
    for (const QString &f : functions)
        connect(menu->addAction(f), &QAction::triggered, this, &pageField::insertFunction);
    editMenu->addMenu(menu);
    return menu;
}

void pageField::createEditMenu()
{
    editMenu = new ContextMenu(this, true);
    QAction *copy = editMenu->addAction(trText(QStringLiteral("Copy")), this, &pageField::copyToClipboard);
    copy->setShortcut(QKeySequence::Copy);
    QAction *paste = editMenu->addAction(trText(QStringLiteral("Paste")), this, &pageField::pasteFromClipboard);
    paste->setShortcut(QKeySequence::Paste);
    QAction *all = editMenu->addAction(trText(QStringLiteral("Select all")), this, &pageField::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    editMenu->addAction(trText(QStringLiteral("Square brackets [ ]")), this, &pageField::insertSquareBrackets);
    todayEntry = editMenu->addAction(QStringLiteral("[~today]"), this, &pageField::insertTildaToday);
    const QString number = QStringLiteral("Function (number)");
    const QString date = QStringLiteral("Function (date)");
    // The calculation and text sets share their titles; showEditMenu decides which of them are
    // visible.
    calcNumberMenu = addFunctionMenu(number, {"SQRT", "POW", "INT", "FRAC", "ABS", "LN"});
    calcDateMenu = addFunctionMenu(date, {"AddDay", "AddMonth", "AddYear"});
    textNumberMenu = addFunctionMenu(number, {"NumW", "numW", "Group", "Money", "MoneyW", "moneyW", "MoneyW2",
                                              "moneyW2", "Euro", "EuroW", "euroW", "EuroW2", "euroW2", "Fill",
                                              "currency", "coin"});
    textDateMenu = addFunctionMenu(date, {"Date", "DateW", "DateW2", "Day", "Month", "Year", "MonthW", "monthW",
                                          "monthW2", "Week"});
    textStringMenu = addFunctionMenu(QStringLiteral("Function (string)"),
                                     {"String", "Lower", "Upper", "Capital", "Split"});
}

void pageField::showEditMenu(QWidget *editor, QPoint globalPos, bool withToday, const QList<QMenu *> &shown)
{
    // show() returns at once and the entries fire later, so the editor is remembered here. The
    // QPointer turns null if the editor is deleted meanwhile, and the slots then do nothing.
    menuTarget = editor;
    todayEntry->setVisible(withToday);
    for (QMenu *menu : {calcNumberMenu, calcDateMenu, textNumberMenu, textDateMenu, textStringMenu})
        menu->menuAction()->setVisible(shown.contains(menu));
    editMenu->move(globalPos);
    editMenu->show();
}

QPoint pageField::belowCursor(const QPlainTextEdit *editor, QPoint pos)
{
    // Integer division: a cursor 17 pixels high lowers the point by 8.
    return editor->mapToGlobal(pos) + QPoint(0, editor->cursorRect().height() / 2);
}

void pageField::editContextMenu(QPoint pos)
{
    auto *editor = qobject_cast<QWidget *>(sender());
    // The today entry and the function menus stay hidden, since their slots write to plain-text
    // editors only.
    showEditMenu(editor, editor ? editor->mapToGlobal(pos) : pos, false, {});
}

namespace {
QPlainTextEdit *plainTarget(QWidget *w) { return qobject_cast<QPlainTextEdit *>(w); }
QLineEdit *lineTarget(QWidget *w) { return qobject_cast<QLineEdit *>(w); }
} // namespace

void pageField::copyToClipboard()
{
    if (QPlainTextEdit *p = plainTarget(menuTarget))
        QApplication::clipboard()->setText(p->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n'));
    else if (QLineEdit *l = lineTarget(menuTarget))
        QApplication::clipboard()->setText(l->selectedText());
}

void pageField::pasteFromClipboard()
{
    const QString text = QApplication::clipboard()->text();
    if (QPlainTextEdit *p = plainTarget(menuTarget))
        p->insertPlainText(text);
    else if (QLineEdit *l = lineTarget(menuTarget))
        l->insert(text);
}

void pageField::selectAll()
{
    if (QPlainTextEdit *p = plainTarget(menuTarget))
        p->selectAll();
    else if (QLineEdit *l = lineTarget(menuTarget))
        l->selectAll();
}

void pageField::replaceSelection(const QString &text)
{
    if (QPlainTextEdit *p = plainTarget(menuTarget))
        p->insertPlainText(text);
    else if (QLineEdit *l = lineTarget(menuTarget))
        l->insert(text);
}

void pageField::insertSquareBrackets()
{
    QString selection;
    if (QPlainTextEdit *p = plainTarget(menuTarget))
        selection = p->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n');
    else if (QLineEdit *l = lineTarget(menuTarget))
        selection = l->selectedText();
    else
        return;
    // Selected "Sum" becomes "[Sum]"; with no selection "[]" is inserted.
    replaceSelection(QStringLiteral("[%1]").arg(selection));
}

void pageField::insertTildaToday()
{
    if (QPlainTextEdit *p = plainTarget(menuTarget))
        p->insertPlainText(QStringLiteral("[~today]"));
}

QString pageField::functionTemplate(int fieldType, const QString &t, const QString &s)
{
    QString pattern;
    // These four patterns hold for every field type, so they are tested before the type.
    if (t == QLatin1String("String"))
        pattern = QStringLiteral("[%1(%2=?:)]");
    else if (t == QLatin1String("Fill"))
        pattern = QStringLiteral("[%1(%2,5)]");
    else if (t == QLatin1String("Split"))
        pattern = QStringLiteral("[%1(%2,\"\u2014\",1)]");
    else if (t == QLatin1String("Week"))
        pattern = QStringLiteral("[%1(%2,\"ddd\")]");
    else if (fieldType == 24) {
        if (t == QLatin1String("FRAC") || t == QLatin1String("POW"))
            pattern = QStringLiteral("%1([%2];2)");
        else if (t == QLatin1String("AddDay") || t == QLatin1String("AddMonth") || t == QLatin1String("AddYear"))
            pattern = QStringLiteral("%1([%2];1)");
        else
            pattern = QStringLiteral("%1([%2])");
    } else
        pattern = QStringLiteral("[%1(%2)]");
    // Both values are filled in one pass, so a "%1" inside the selection stays as text; two
    // chained calls would replace it.
    return pattern.arg(t, s);
}

void pageField::insertFunction()
{
    QPlainTextEdit *p = plainTarget(menuTarget);
    auto *entry = qobject_cast<QAction *>(sender());
    if (!p || !entry)
        return;
    // The selection is read before insertPlainText replaces it, and becomes the function's
    // argument.
    const QString s = p->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n');
    p->insertPlainText(functionTemplate(fieldType, entry->text(), s));
}
