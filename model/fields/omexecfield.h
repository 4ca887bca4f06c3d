#pragma once

#include "model/fields/omfield.h"

// A command text, one command a line, that the user can run from the
// record's detail view (type 28).
class omExecField : public omField
{
public:
    omExecField(int id, const QString &name);
    omExecField(const omExecField &other) = default;
    ~omExecField() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    bool showConsole = true;
    int lineCount = 0;
    // 0 every line runs, 1 only after a success, 2 only after a failure.
    int mode = 0;

private:
    template <class Source>
    void readOwn(const Source &source);
};
