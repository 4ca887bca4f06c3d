#pragma once

class MainWindow;
class TapWindow;

// Connects a tap window's requests to the main window as its host window
// does, and lets the tap note the main window's routing at each answer.
void routeTapTo(TapWindow *tap, MainWindow *window);
