#pragma once

#include "model/linkentries/omformlinkfield.h"

#include <QSharedPointer>

// The settings of one field in the list of an e-mail notification form. The
// members and the common reading and writing rules are those of a link-form
// entry; the e-mail form has seven kinds of its own.
class omFormEmailField : public omFormLinkField
{
    Q_OBJECT
public:
    using Ptr = QSharedPointer<omFormEmailField>;

    omFormEmailField();
    explicit omFormEmailField(int fieldId);
    omFormEmailField(const omFormEmailField &other) = default;
    omFormEmailField &operator=(const omFormEmailField &other) = default;
    ~omFormEmailField() override = default;

    // A new entry of the kind of the field type (1, 2, 3, 5, 8, 9, 10), owned
    // by the caller; null for any other type.
    static omFormEmailField *create(int type, int fieldId);
    // A new entry of the same kind with every member copied; null for null or
    // for an entry of no known kind.
    static omFormEmailField *clone(const omFormEmailField *entry);
    // An entry of the form's "FF" list, made from its "id" and "t" and filled
    // from the item; null when either is missing or -1, or the type has no kind.
    static Ptr load(const QJsonObject &json);
};
