#pragma once

#include "model/operations/omoperation.h"

// Makes a document from a template and prints or opens it. Its run mode is
// always manual when viewing.
class omOperationDocument : public omOperation
{
public:
    omOperationDocument();
    omOperationDocument(const omOperationDocument &other);
    omOperationDocument &operator=(const omOperationDocument &other);
    ~omOperationDocument() override = default;

    static omOperationDocument *copy(const omOperationDocument &other);

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() const override;
    void fromXml(const QDomNode &node) override;

    // Template names come from files of other machines: only a bare file
    // name is taken, so the name can never reach outside the template folder.
    static bool isSafeTemplateName(const QString &name);

    QString templateName;
    bool print = false;

private:
    void takeTemplateName(const QString &name);
};
