#pragma once

class EngineFixture;
class FakeHost;
class FixtureProject;
class omObject;

// The objects of the document marker tests, with named fields, tables made,
// no records: orders (object 12: Note f3, Sum f4, Day f6 a date, Code f9,
// Customer link f5, Buyer f10 a field link showing Customer.Name, and a
// label, picture, SMS, hint, condition and group field) point at customers
// (object 20: Name f7, City link f8, Scan f9 a file field, LastOrder f10
// back to orders), which point at cities (object 30: Name f1, Order link f2
// to orders, a circle). The host knows the string constants "Sum" and
// "Shop" and the captions of the field links.
bool buildDocumentsProject(EngineFixture &f);
// The same objects added to a project, tables not yet made; the orders object.
omObject *addDocumentsObjects(FixtureProject &project);
// The constants and the field-link captions on a host.
void addDocumentsLookups(FakeHost &host);
