#pragma once

// The structure pane's templates manager, behind the pane's seam. Installed
// once; what a test installed first stays.
void installTemplatesManager();
