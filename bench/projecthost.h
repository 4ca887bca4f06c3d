#pragma once

#include "bench/benchhost.h"
#include "bench/engineproject.h"
#include "designer/structure/structurelookups.h"
#include "model/omobject.h"
#include "model/omstructure.h"

// The bench host over an engine project: its connection, its objects by id
// and the structure's column look-ups. The project owns the definitions;
// the structure only borrows them.
class ProjectHost : public BenchHost
{
public:
    explicit ProjectHost(const EngineProject &project) : lookups(structure)
    {
        structure.objects = project.objects();
        connectionName = project.connectionName();
        for (omObject *definition : project.objects())
            objects.insert(definition->id, definition);
    }
    ~ProjectHost() override { structure.objects.clear(); }

    QString columnRef(omObject *obj, omField *field, const QString &prefix) override
    {
        return lookups.columnRef(obj, field, prefix);
    }
    omField *fieldByPath(omObject *obj, omField *field) override { return lookups.fieldByPath(obj, field); }
    Qt::Alignment fieldAlignment(omObject *obj, omField *field) override
    {
        return lookups.fieldAlignment(obj, field);
    }

    omStructure structure;
    structureLookups lookups;
};
