#pragma once

#include <QDomNode>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// One object whose records make operations of a balance form: through which
// field its records belong to the form's record, which fields give the date,
// the income and the expense, and which of its fields fill each additional
// column (additional-field id -> field id).
class omFormBalObj : public QObject
{
    Q_OBJECT
public:
    using Ptr = QSharedPointer<omFormBalObj>;

    omFormBalObj();
    omFormBalObj(const omFormBalObj &other);
    omFormBalObj &operator=(const omFormBalObj &other);
    ~omFormBalObj() override;

    QJsonObject toJson() const;
    // Both readers answer false, and the entry is not to be used, without
    // an object id or a link field.
    bool fromJson(const QJsonObject &json);
    bool fromXml(const QDomNode &node);

    int objId = -1;
    QString colour;
    int linkFieldId = -1;
    int dateFieldId = -1;
    int incomeFieldId = -1;
    int expenseFieldId = -1;
    // Kept ordered so that the structure file is written the same each time.
    QMap<int, int> extraFieldMap;
};
