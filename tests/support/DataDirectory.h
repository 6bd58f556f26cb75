#pragma once

#include "tests/support/TempDir.h"

namespace testing_support {

// A fresh writable directory for one test: files and the settings store go there (the store is read anew),
// and the resource search paths are the application's five ("res", "common", "buy", "music", "words"). The
// default writable directory and search paths come back when it dies.
class DataDirectory : public TempDir {
public:
    DataDirectory();
    ~DataDirectory();

    // Points the program at this directory again (what the constructor does), after a reset of the program's
    // state.
    void enter();
};

}  // namespace testing_support
