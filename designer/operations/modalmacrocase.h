#pragma once

// The dialog of an operation that declines a field's text by grammatical case
// through the declension service. The language is fixed when the operation
// is made: a new one takes the language it was opened with, a copy or an
// edit keeps its own.
#include "designer/operations/modalmacroframe.h"

#include <QLocale>

namespace Ui {
class modalMacroCase;
}

class modalMacroCase : public modalMacroFrame
{
    Q_OBJECT
public:
    modalMacroCase(sdiObjects *pane, const QStringList &takenNames, QLocale::Language lang);
    ~modalMacroCase() override;

private slots:
    void sourceFieldChanged();
    void resultFieldChanged();

private:
    omOperation *copyOf(const omOperation *source, bool copying) const override;
    void fillOwnLists() override;
    void objectChosen(const omObject *object) override;
    void connectOwn() override;
    void loadOwn() override;
    bool checkOwn() override;
    void writeOwn() override;
    // Marks `changed` when source and result are one field, else clears both.
    void markSameField(QComboBox *changed);

    Ui::modalMacroCase *ui;
    QLocale::Language language;
    // A stored language the box does not offer is kept as it is.
    bool languageFromBox = true;
};
