#include "Cli.h"

#include <charconv>
#include <filesystem>
#include <optional>

#include "CatalogueBuilder.h"
#include "IdiomList.h"
#include "Validator.h"
#include "engine/storage/PropertyList.h"

namespace catalogue {

namespace {

const char* const kUsage =
    "usage: catalogue generate [--seed N] [--idioms FILE] [--exclude FILE] [--out FILE]\n"
    "       catalogue validate FILE\n"
    "\n"
    "generate  builds the level catalogue from the ranked idiom list and path sets made from the seed\n"
    "          (the same seed always gives the same file). Defaults, relative to the working directory:\n"
    "          --seed 1, --idioms resources/words/idioms.txt,\n"
    "          --exclude resources/words/excluded_idioms.txt, --out resources/words/WordsItems.plist\n"
    "validate  checks a catalogue's format and that every board of every level can be solved; prints\n"
    "          one line per violation and exits with 1 when there is any\n";

struct GenerateArgs {
    uint64_t seed = GenerateOptions().seed;
    std::string idioms = "resources/words/idioms.txt";
    std::string exclude = "resources/words/excluded_idioms.txt";
    std::string out = "resources/words/WordsItems.plist";
};

int usage(std::ostream& err, const std::string& problem) {
    if (!problem.empty()) err << "catalogue: " << problem << "\n";
    err << kUsage;
    return kExitUsage;
}

std::optional<uint64_t> parseSeed(const std::string& text) {
    uint64_t seed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return seed;
}

int generate(const GenerateArgs& args, std::ostream& out, std::ostream& err) {
    std::vector<Idiom> idioms;
    std::unordered_set<std::string> excluded;
    std::string error;
    if (!readIdiomList(args.idioms, idioms, error) || !readExclusions(args.exclude, excluded, error)) {
        err << "catalogue: " << error << "\n";
        return kExitFailed;
    }
    GenerateOptions options;
    options.seed = args.seed;
    engine::Variant root;
    CatalogueFigures figures;
    if (!generateCatalogue(idioms, excluded, options, root, figures, error)) {
        err << "catalogue: " << error << "\n";
        return kExitFailed;
    }
    const std::vector<Violation> violations = validateCatalogue(root);
    for (const Violation& violation : violations)
        err << "catalogue: generated " << formatViolation(violation) << "\n";
    if (!violations.empty() || !engine::plist::writeFile(args.out, root)) {
        err << "catalogue: " << args.out << " not written\n";
        return kExitFailed;
    }
    std::error_code size_error;
    const auto bytes = std::filesystem::file_size(args.out, size_error);
    out << "wrote " << args.out << " (" << (size_error ? 0 : bytes) << " bytes, seed " << args.seed << ")\n";
    for (const ModeFigures& mode : figures.modes) {
        out << "mode " << mode.mode << ": " << mode.levels << " levels, " << mode.idioms << " idioms, "
            << mode.pathSets << " path sets\n";
    }
    out << "idioms used: " << figures.idiomsUsed << " (" << excluded.size()
        << " excluded), least common: rank " << figures.deepestRank << ", frequency "
        << figures.lowestFrequency << "\n";
    return kExitOk;
}

int validate(const std::string& path, std::ostream& out) {
    const engine::Variant root = engine::plist::readFile(path);
    if (root.isNull()) {
        out << path << ": not a readable property list\n";
        return kExitFailed;
    }
    const std::vector<Violation> violations = validateCatalogue(root);
    for (const Violation& violation : violations)
        out << path << ": " << formatViolation(violation) << "\n";
    if (!violations.empty()) {
        out << path << ": " << violations.size() << " violation" << (violations.size() == 1 ? "" : "s")
            << "\n";
        return kExitFailed;
    }
    out << path << ": ok\n";
    return kExitOk;
}

}  // namespace

int runCatalogueTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return usage(err, "");
    const std::string& command = args[0];
    if (command == "-h" || command == "--help" || command == "help") {
        out << kUsage;
        return kExitOk;
    }
    if (command == "validate") {
        if (args.size() != 2 || args[1].empty() || args[1][0] == '-')
            return usage(err, "validate takes one FILE");
        return validate(args[1], out);
    }
    if (command != "generate") return usage(err, "unknown command '" + command + "'");

    GenerateArgs parsed;
    for (size_t i = 1; i < args.size(); i += 2) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) return usage(err, option + " needs a value");
        const std::string& value = args[i + 1];
        if (option == "--seed") {
            const std::optional<uint64_t> seed = parseSeed(value);
            if (!seed) return usage(err, "--seed takes a whole number, not '" + value + "'");
            parsed.seed = *seed;
        } else if (option == "--idioms") {
            parsed.idioms = value;
        } else if (option == "--exclude") {
            parsed.exclude = value;
        } else if (option == "--out") {
            parsed.out = value;
        } else {
            return usage(err, "unknown option '" + option + "'");
        }
    }
    return generate(parsed, out, err);
}

}  // namespace catalogue
