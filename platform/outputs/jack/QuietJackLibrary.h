#pragma once

namespace zamrit {

// libjack prints its failures ("Cannot connect to server socket" when no server runs) and its
// notes to standard error on its own. The JACK output calls this before every client it opens:
// its failures show in its results instead.
void QuietJackLibrary();

}  // namespace zamrit
