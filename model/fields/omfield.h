#pragma once

#include <QDomNode>
#include <QJsonObject>
#include <QObject>
#include <QString>

// The definition of one typed field of an object: the members every field
// kind shares, the factory by type code and the type tests with which the
// program decides what a field kind can do. The field classes derive from it
// without a meta-object of their own.
class omField : public QObject
{
    Q_OBJECT
public:
    omField();
    omField(int id, const QString &name);
    omField(const omField &other);
    ~omField() override;

    // Each reads or writes the keys of the field's own class; the shared keys
    // are read before by readCommonJson / readCommonXml.
    virtual void fromJson(const QJsonObject &json);
    virtual QJsonObject toJson();
    virtual void fromXml(const QDomNode &node);

    QString fullName() const;

    static omField *create(int type, int id, const QString &name);
    static omField *clone(const omField *field);
    static void readCommonJson(omField *field, const QJsonObject &json);
    static void readCommonXml(omField *field, const QDomNode &node);

    static bool isValueType(int type);
    // A value a table form can show in its cells.
    static bool isTableValueType(int type);
    static bool isOwnValueType(int type);
    static bool isSimpleType(int type);
    static bool isExportable(int type);
    static bool isImportable(int type);
    static bool isShownInCard(int type);
    static bool isSortable(int type);
    static bool isCalcArgument(int type);
    static bool isGroupable(int type);
    static bool isLinkFormColumnType(int type);
    bool isFieldLinkSource() const;
    bool isBasicColumnType() const;
    static bool isInLink(const omField *field);
    static bool isNumericValued(const omField *field);
    static bool hasAutoLineCount(const omField *field);
    static bool isWideControl(const omField *field, bool inRecordCard);

    int id = -1;
    QString name;
    QString prefix;
    int type = -1;
    int display = 1;
    int tab = 1;
    QString tip;
    bool sameLine = false;
    int filter = 0;
    int group = -1;

protected:
    // The optional shared members: some classes neither write nor copy them.
    enum SharedMember {
        SharedTip = 0x1,
        SharedSameLine = 0x2,
        SharedFilter = 0x4,
        SharedGroup = 0x8,
        SharedAll = 0xf,
    };

    // Copies id, name, prefix, type, display and tab, and of the optional
    // members those named in `copied`; the others keep their defaults.
    omField(const omField &other, int copied);

    // The shared keys as every class writes them: "id", "t", "d", "tab", "n"
    // and "pr" under its rule, then of "gr", "tip" and "sl" those in `written`.
    QJsonObject commonJson(int written);
};
