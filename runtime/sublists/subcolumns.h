#pragma once

#include "runtime/sublists/equalcolumns.h"

class MainHost;
class omObject;

// The columns of a child-record list: the child object's fields shown in
// lists, hint fields as button columns, and an in-link to another object as
// that object's first value field under the object's name.
namespace subColumns {

// `formObjId` is the form's own object: an in-link back to it gives no column.
equalColumns::Columns build(MainHost *host, omObject *child, int formObjId);

} // namespace subColumns
