// The level author's validator on arbitrary property lists: it must report, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/storage/PropertyList.h"
#include "programs/catalogue/Validator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const engine::Variant root =
        engine::plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
    for (const auto& violation : catalogue::validateCatalogue(root))
        (void)catalogue::formatViolation(violation);
    return 0;
}
