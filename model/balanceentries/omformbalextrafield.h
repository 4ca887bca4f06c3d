#pragma once

#include <QDomNode>
#include <QJsonObject>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// An additional column of a balance form: its id (given from the form's next
// additional-field id), the field type of its values and its caption.
class omFormBalExtraField : public QObject
{
    Q_OBJECT
public:
    using Ptr = QSharedPointer<omFormBalExtraField>;

    omFormBalExtraField();
    omFormBalExtraField(int fieldType, int id, const QString &header);
    omFormBalExtraField(const omFormBalExtraField &other);
    omFormBalExtraField &operator=(const omFormBalExtraField &other);
    ~omFormBalExtraField() override;

    QJsonObject toJson() const;
    void fromJson(const QJsonObject &json);
    // The older format's values are passed to the constructor by the form.
    void fromXml(const QDomNode &node);

    int id = -1;
    int type = -1;
    QString header;
};
