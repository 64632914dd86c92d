#pragma once

namespace zarvelingtop::cli {

// From now on SIGINT, SIGTERM and SIGHUP (each unless ignored by whoever started the program) no
// longer end the program where it stands but are noted, so that a run can stop at the next page
// or link value with a report of whole lines. A second one of the same kind ends the program at
// once, for a run that hangs on a page.
void CatchStopSignals();

// The first of those signals that came, or 0 while none has.
int CaughtStopSignal();

}  // namespace zarvelingtop::cli
