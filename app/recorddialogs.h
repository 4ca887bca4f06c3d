#pragma once

// The dialogs the record card, the filter panels and the detail card ask
// for through their seams: the record picker `formSelect`, whose requests and
// cards go to the main window of the asking host (also the form views' single
// and multiple picker), the card's file chooser and
// the name dialog of a file rename. Installed once; what a test installed
// first stays.
void installRecordDialogs();
