#pragma once

#include <QDateTime>
#include <QDomNode>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class omField;

// One object of a project: a table of records with its typed fields. It holds
// its fields by pointer and does not own them; copies share the fields.
class omObject : public QObject
{
public:
    using Record = QMap<int, QString>; // field id -> value text

    omObject(int id = -1, const QString &name = QString(), int nextFieldId = -1);
    omObject(const omObject &other);
    omObject &operator=(const omObject &other);
    ~omObject() override;

    void fromJson(const QJsonObject &json);
    // Also shows the main field in the list ("d" 1) before writing it.
    QJsonObject toJson();
    void fromXml(const QDomNode &node);

    QString fullName() const;
    QString tableName() const;
    // The record-card tab titles, part i of "t_d" trimmed naming tab i + 1;
    // an empty part leaves its tab unnamed rather than moving the later ones.
    QStringList tabNames() const;
    omField *field(int fieldId) const;

    static omField *fieldById(const omObject *object, int fieldId);
    static QList<omField *> fieldsOfType(const omObject *object, int type);
    static QList<omField *> fieldsOfTypes(const omObject *object, const QList<int> &types);
    static QList<omField *> fieldsExceptType(const omObject *object, int type);
    static QList<int> fieldIdsOfType(const omObject *object, int type);
    static QList<int> fieldIds(const omObject *object);
    static bool hasFieldOfType(const omObject *object, int type);
    static int fieldCount(const omObject *object, bool countAll);
    static omField *firstValueField(const omObject *object);
    static int firstValueFieldId(const omObject *object);
    static QList<omField *> inLinkFields(const omObject *object);
    static omField *inLinkFieldTo(const omObject *object, int objectId);
    static QList<omField *> linkFieldsTo(const omObject *object, int objectId);
    static omField *fieldByFullName(const omObject *object, const QString &text);
    static bool hasSingleFileFieldOnly(const omObject *object);
    static bool hasMixedFileFields(const omObject *object);

    // Presentation and condition texts of the windows that show records.
    static Qt::Alignment fieldAlignment(const omField *field, const omObject *object);
    // `now` stands for the current date and time; an invalid one means the clock.
    static QString defaultValueText(const omField *field, bool storedForm, bool emptyForGenerated,
                                    const QDateTime &now = QDateTime());
    static QStringList splitConditions(const QString &text);
    static QStringList parseCondition(const QString &condition, bool stripBrackets);

    int id;
    QString name;
    int type = 1;
    QList<omField *> fields;
    QList<int> loadedFieldIds;
    int nextFieldId;
    int sortField = -1;
    int sortField2 = -1;
    bool sortAscending = true;
    bool sortAscending2 = true;
    bool inMenu = true;
    QString prefix;
    QString menuGroup;
    QString tabTitles;
    QList<Record> initialRecords;

private:
    void readFieldsJson(const QJsonArray &entries);
    void readRecordsJson(const QJsonArray &records);
    bool readFieldsXml(const QDomElement &list);
    void readRecordsXml(const QDomElement &list);
};
