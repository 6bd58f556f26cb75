/*
 * Turns a command line into one of three jobs on a level catalogue and an exit code.
 * runCatalogueTool picks the job from the first argument and settles the other arguments before a
 * job opens a file. Generating builds the document in memory, checks it with the same validator
 * that the validate command uses, and only then writes it. The validate and notes commands share
 * their argument form and both compare a catalogue read from disk with the idiom notes through
 * checkNotes, one reporting warnings and the other a plain list.
 */
#include "Cli.h"

#include <charconv>
#include <filesystem>
#include <optional>

#include "CatalogueBuilder.h"
#include "IdiomList.h"
#include "NotesCheck.h"
#include "Validator.h"
#include "engine/storage/PropertyList.h"

namespace catalogue {

namespace {

// The defaults named in this text are typed by hand; they must be changed together with
// GenerateArgs and with the seed in GenerateOptions.
const char* const kUsage =
    "usage: catalogue generate [--seed N] [--idioms FILE] [--exclude FILE] [--out FILE]\n"
    "       catalogue validate FILE [--notes NOTES]\n"
    "       catalogue notes FILE [--notes NOTES]\n"
    "\n"
    "generate  builds the level catalogue from the ranked idiom list and path sets made from the seed\n"
    "          (the same seed always gives the same file). Defaults, relative to the working directory:\n"
    "          --seed 1, --idioms resources/words/idioms.txt,\n"
    "          --exclude resources/words/excluded_idioms.txt, --out resources/words/WordsItems.plist\n"
    "validate  checks a catalogue's format and that every board of every level can be solved; prints\n"
    "          one line per violation and exits with 1 when there is any; warns of idioms without a\n"
    "          note in the idiom notes or without a reviewed or sourced reading, and counts those\n"
    "          whose reading was reviewed by hand (NOTES defaults to IdiomNotes.plist beside FILE)\n"
    "notes     lists the catalogue's idioms whose reading was reviewed by hand, one\n"
    "          \"reviewed IDIOM PINYIN\" a line, those without a reading, \"unread IDIOM\", and those\n"
    "          without a note, \"missing IDIOM\"\n";

// What the generate options leave unset. The seed is taken from GenerateOptions so that the tool
// and the builder share one default.
struct GenerateArgs {
    uint64_t seed = GenerateOptions().seed;
    std::string idioms = "resources/words/idioms.txt";
    std::string exclude = "resources/words/excluded_idioms.txt";
    std::string out = "resources/words/WordsItems.plist";
};

// Returns the exit code as well, so a caller can leave with "return usage(...)". An empty problem
// prints the usage text alone.
int usage(std::ostream& err, const std::string& problem) {
    if (!problem.empty()) err << "catalogue: " << problem << "\n";
    err << kUsage;
    return kExitUsage;
}

// The whole text must be one decimal number: "12x" stops the conversion before its end, "-1" and "
// 5" do not start with a digit, and a number beyond 64 bits sets result.ec. All of these give no
// seed rather than a partly read one.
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
    // The exclusions are read only after the idiom list succeeded, so error describes the first
    // file that failed.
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
    // Every violation is printed, not just the first, since each one helps to find what the
    // builder did.
    const std::vector<Violation> violations = validateCatalogue(root);
    for (const Violation& violation : violations)
        err << "catalogue: generated " << formatViolation(violation) << "\n";
    // The write is attempted only when there are no violations, so a rejected catalogue leaves the
    // file already at args.out as it was.
    if (!violations.empty() || !engine::plist::writeFile(args.out, root)) {
        err << "catalogue: " << args.out << " not written\n";
        return kExitFailed;
    }
    // With the error code, file_size does not throw; a size that cannot be read is shown as 0 and
    // the run still counts as written.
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

// The notes file as IdiomNotes reads it, or nothing after saying so on out.
std::optional<game::IdiomNotes> readNotes(const std::string& path, const std::string& prefix,
                                          std::ostream& out) {
    // The caller decides through prefix and the stream how serious missing notes are: a warning
    // for validate, an error for the notes command.
    game::IdiomNotes notes;
    if (!notes.loadFromRoot(engine::plist::readFile(path).asMap())) {
        out << prefix << "no idiom notes in " << path << "\n";
        return std::nullopt;
    }
    return notes;
}

// The count with its noun: "1 idiom", but "0 idioms" and "2 idioms".
std::string idioms(size_t count) {
    return std::to_string(count) + (count == 1 ? " idiom" : " idioms");
}

// Warnings only: a card without a note shows the idiom alone, one without a reading shows no pinyin.
void reportNotes(const std::string& path, const engine::Variant& root, const std::string& notesPath,
                 std::ostream& out) {
    const std::string prefix = path + ": ";
    // Without notes there is nothing to compare, so the one warning from readNotes replaces a
    // warning for every idiom.
    const std::optional<game::IdiomNotes> notes = readNotes(notesPath, prefix + "warning: ", out);
    if (!notes) return;
    const NotesReport report = checkNotes(root, *notes);
    for (const MissingNote& missing : report.missing) {
        out << prefix << "warning: mode " << missing.mode << ", level " << missing.level << ": "
            << missing.idiom << " has no note\n";
    }
    if (!report.missing.empty())
        out << prefix << "warning: " << idioms(report.missing.size()) << " without a note in " << notesPath
            << "\n";
    for (const MissingNote& unread : report.unread) {
        out << prefix << "warning: mode " << unread.mode << ", level " << unread.level << ": " << unread.idiom
            << " has no reviewed or sourced reading\n";
    }
    if (!report.unread.empty())
        out << prefix << "warning: " << idioms(report.unread.size()) << " without a reading in " << notesPath
            << "\n";
    // No "warning:" in this line: a reading reviewed by hand is information, not something to
    // mend.
    if (!report.reviewed.empty())
        out << prefix << idioms(report.reviewed.size())
            << " with a reading reviewed by hand (catalogue notes lists them)\n";
}

// The exit code depends on the violations alone. The notes are reported even when there are some,
// and a missing note or notes file still ends in "ok". Everything goes to out, the unreadable file
// included.
int validate(const std::string& path, const std::string& notesPath, std::ostream& out) {
    const engine::Variant root = engine::plist::readFile(path);
    if (root.isNull()) {
        out << path << ": not a readable property list\n";
        return kExitFailed;
    }
    const std::vector<Violation> violations = validateCatalogue(root);
    for (const Violation& violation : violations)
        out << path << ": " << formatViolation(violation) << "\n";
    reportNotes(path, root, notesPath, out);
    if (!violations.empty()) {
        out << path << ": " << violations.size() << " violation" << (violations.size() == 1 ? "" : "s")
            << "\n";
        return kExitFailed;
    }
    out << path << ": ok\n";
    return kExitOk;
}

// Errors go to err, so out holds nothing but list lines that another program can read. Unlike
// validate, this fails when the notes cannot be loaded, because the list is made from them.
int listNotes(const std::string& path, const std::string& notesPath, std::ostream& out, std::ostream& err) {
    const engine::Variant root = engine::plist::readFile(path);
    if (root.isNull()) {
        err << "catalogue: " << path << ": not a readable property list\n";
        return kExitFailed;
    }
    const std::optional<game::IdiomNotes> notes = readNotes(notesPath, "catalogue: ", err);
    if (!notes) return kExitFailed;
    // The report's reviewed entries are pointers obtained from notes, so notes must live until the
    // loops below are done.
    const NotesReport report = checkNotes(root, *notes);
    for (const game::IdiomNote* note : report.reviewed)
        out << "reviewed " << note->idiom << " " << note->pinyin << "\n";
    for (const MissingNote& unread : report.unread)
        out << "unread " << unread.idiom << "\n";
    for (const MissingNote& missing : report.missing)
        out << "missing " << missing.idiom << "\n";
    return kExitOk;
}

// FILE [--notes NOTES] of validate and notes; false when they are not that.
bool parseFileAndNotes(const std::vector<std::string>& args, std::string& file, std::string& notes) {
    // The count includes the command word: "validate FILE" is 2 and "validate FILE --notes NOTES"
    // is 4. With 3, either --notes lacks its value or there is a stray argument.
    if (args.size() != 2 && args.size() != 4) return false;
    file = args[1];
    // A leading "-" means an option stands where FILE belongs, as in "validate --notes". The empty
    // test comes first because file[0] is looked at next.
    if (file.empty() || file[0] == '-') return false;
    // The default lies beside FILE, not in the working directory; an explicit --notes replaces it
    // below.
    notes = notesBeside(file);
    if (args.size() == 4) {
        if (args[2] != "--notes" || args[3].empty()) return false;
        notes = args[3];
    }
    return true;
}

}  // namespace

int runCatalogueTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // No arguments at all is a usage error on err, whereas asking for help prints the same text to
    // out and succeeds.
    if (args.empty()) return usage(err, "");
    const std::string& command = args[0];
    if (command == "-h" || command == "--help" || command == "help") {
        out << kUsage;
        return kExitOk;
    }
    if (command == "validate" || command == "notes") {
        std::string file, notes;
        if (!parseFileAndNotes(args, file, notes))
            return usage(err, command + " takes one FILE and optionally --notes NOTES");
        return command == "validate" ? validate(file, notes, out) : listNotes(file, notes, out, err);
    }
    if (command != "generate") return usage(err, "unknown command '" + command + "'");

    GenerateArgs parsed;
    // Options come in pairs after the command word: in "generate --seed 5 --out x" i is 1, then 3.
    // An option given twice keeps its last value, and generate starts only after every pair was
    // accepted.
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
