#pragma once

// The dialog of an operation that sets a field's value, with an optional
// condition and a message for either outcome.
#include "designer/operations/modalmacroframe.h"

class SmartPlainTextEdit;

namespace Ui {
class modalMacroSetValue;
}

class modalMacroSetValue : public modalMacroFrame
{
    Q_OBJECT
public:
    modalMacroSetValue(sdiObjects *pane, const QStringList &takenNames);
    ~modalMacroSetValue() override;

    SmartPlainTextEdit *valueEdit = nullptr;
    SmartPlainTextEdit *conditionEdit = nullptr;
    SmartPlainTextEdit *successMessageEdit = nullptr;
    SmartPlainTextEdit *failMessageEdit = nullptr;

private slots:
    void conditionChanged();

private:
    omOperation *copyOf(const omOperation *source, bool copying) const override;
    void objectChosen(const omObject *object) override;
    void connectOwn() override;
    void loadOwn() override;
    void writeOwn() override;

    Ui::modalMacroSetValue *ui;
};
