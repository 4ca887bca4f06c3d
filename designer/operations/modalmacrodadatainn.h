#pragma once

// The dialog of an operation that looks a taxpayer number up at the
// company-data service and writes parts of the answer into up to ten fields.
#include "designer/operations/modalmacroframe.h"

#include <QList>
#include <QPair>

class omOperationDadataINN;

namespace Ui {
class modalMacroDadataINN;
}

class modalMacroDadataINN : public modalMacroFrame
{
    Q_OBJECT
public:
    modalMacroDadataINN(sdiObjects *pane, const QStringList &takenNames);
    ~modalMacroDadataINN() override;

private slots:
    void btnApiKeyClicked();

private:
    omOperation *copyOf(const omOperation *source, bool copying) const override;
    void fillOwnLists() override;
    void objectChosen(const omObject *object) override;
    void connectOwn() override;
    void loadOwn() override;
    void writeOwn() override;
    // The ten result boxes with the members they edit, in the form's order.
    QList<QPair<QComboBox *, int omOperationDadataINN::*>> resultBoxes() const;

    Ui::modalMacroDadataINN *ui;
};
