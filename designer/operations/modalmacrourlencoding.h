#pragma once

// The dialog of an operation that percent-encodes a field's text, in a
// chosen text encoding, into another field.
#include "designer/operations/modalmacroframe.h"

#include <QByteArray>

namespace Ui {
class modalMacroUrlEncoding;
}

class modalMacroUrlEncoding : public modalMacroFrame
{
    Q_OBJECT
public:
    modalMacroUrlEncoding(sdiObjects *pane, const QStringList &takenNames);
    ~modalMacroUrlEncoding() override;

    // The encodings offered in an interface language: the preferred ones the
    // codec library knows, in their order; outside Russian followed by every
    // other name the library knows.
    static QStringList encodingNames(const QString &language);

private:
    omOperation *copyOf(const omOperation *source, bool copying) const override;
    void fillOwnLists() override;
    void objectChosen(const omObject *object) override;
    void loadOwn() override;
    void writeOwn() override;
    // Makes the encoding current, added to the list when it is not offered.
    void selectEncoding(const QByteArray &encoding);

    Ui::modalMacroUrlEncoding *ui;
};
