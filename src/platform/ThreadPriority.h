#pragma once
// Lets a background thread give way to the threads that draw what the user
// sees: the calling thread alone gets a lower scheduling priority (nice 10).
// It cannot be raised again without privileges, so it is for threads that
// stay in the background for good. Failures are ignored: the thread then
// runs as before.
void LowerThisThreadsPriority();
