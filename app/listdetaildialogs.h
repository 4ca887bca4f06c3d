#pragma once

// The dialogs the record lists and the detail cards ask for through their
// seams: the documents chooser of every list's Documents button and the
// single-SMS dialog of a detail card's SMS button. Installed once; what a
// test installed first stays.
void installListDetailDialogs();
