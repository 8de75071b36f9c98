// The command line and the reports against plain references, in one run on
// the same machine: each command runs as a process of its own, in turns with
// its reference, and its wall time (median of the runs), its peak resident
// memory and, for output read through a pipe, the time of its first byte are
// printed with the ratio to the reference and the goal. The ratio of the
// processor times (user and system) is printed beside it: on a machine that
// others share, it moves less than the wall time.
//
//   bench_cli [FOLDER] [--runs N] [--only WORD] [--report-rows N]
//
// FOLDER keeps the generated catalogues (10,000 and 1,000,000 rows) and
// trees (20,000 and 200,000 files) between runs (default: a folder in /tmp).
// --only runs the rows whose title contains WORD (start, search, scan,
// insert, report). --report-rows draws the reports from the first N rows of
// the large catalogue (default all 1,000,000: the full report is then some
// 140,000 pages, and a run of the three takes a good half hour).
#include "../common/RealisticCatalogue.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

int g_runs = 5;
std::string g_only;
int g_reportRows = 1'000'000;

struct Run {
    double seconds = 0;
    double cpuSeconds = 0; ///< user and system time of the process
    double firstByte = -1; ///< seconds to the first byte of output, -1 for none
    double peakMiB = 0;
    long long bytes = 0;
    unsigned long long digest = 1469598103934665603ull; ///< of the output
    int status = -1;
};

/// Runs a command with its output read through a pipe (and counted, and
/// digested); its standard error goes to a file beside the results.
Run run(const std::vector<std::string>& command, const std::string& errors) {
    int out[2];
    if (pipe(out) != 0)
        std::exit(1);
    Run result;
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(err, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::vector<char> buffer(1 << 20);
    ssize_t n;
    while ((n = read(out[0], buffer.data(), buffer.size())) > 0) {
        if (result.firstByte < 0)
            result.firstByte = std::chrono::duration<double>(Clock::now() - start).count();
        result.bytes += n;
        for (ssize_t i = 0; i < n; ++i)
            result.digest =
                (result.digest ^ static_cast<unsigned char>(buffer[size_t(i)])) * 1099511628211ull;
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.peakMiB = double(usage.ru_maxrss) / 1024.0;
    result.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Side {
    double seconds, cpuSeconds, firstByte, peakMiB;
    long long bytes;
    unsigned long long digest;
    int status;
};

/// Runs `prepare` then the command, `g_runs` times, in turns with the other
/// side; the medians of time and first byte, the largest peak.
std::pair<Side, Side> measurePair(const std::vector<std::string>& ours,
                                  const std::vector<std::string>& reference, const std::string& errors,
                                  const std::function<void()>& prepare) {
    std::vector<double> t[2], c[2], f[2];
    Side sides[2]{};
    for (int i = 0; i < g_runs; ++i) {
        for (int s = 0; s < 2; ++s) {
            if (prepare)
                prepare();
            const Run r = run(s == 0 ? ours : reference, errors);
            t[s].push_back(r.seconds);
            c[s].push_back(r.cpuSeconds);
            f[s].push_back(r.firstByte);
            sides[s].peakMiB = std::max(sides[s].peakMiB, r.peakMiB);
            sides[s].bytes = r.bytes;
            sides[s].digest = r.digest;
            sides[s].status = r.status;
        }
    }
    for (int s = 0; s < 2; ++s) {
        sides[s].seconds = median(t[s]);
        sides[s].cpuSeconds = median(c[s]);
        sides[s].firstByte = median(f[s]);
    }
    return {sides[0], sides[1]};
}

bool wanted(const char* title) {
    return g_only.empty() || std::strstr(title, g_only.c_str()) != nullptr;
}

std::string milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, seconds < 10 ? "%8.1f ms" : "%8.0f ms", seconds * 1000);
    return text;
}

/// One line of the table: both sides, the ratio and whether the goal is met
/// (no goal: a comparison only).
void report(const char* title, const std::pair<Side, Side>& sides, double goal, double memoryGoalMiB = 0) {
    const auto& [ours, reference] = sides;
    const double ratio = ours.seconds / reference.seconds;
    std::printf("%-40s ours %s %7.1f MiB", title, milliseconds(ours.seconds).c_str(), ours.peakMiB);
    if (ours.firstByte >= 0 && ours.bytes > 1000)
        std::printf(" (first byte %s)", milliseconds(ours.firstByte).c_str());
    std::printf("\n%-40s ref  %s %7.1f MiB", "", milliseconds(reference.seconds).c_str(), reference.peakMiB);
    if (reference.firstByte >= 0 && reference.bytes > 1000)
        std::printf(" (first byte %s)", milliseconds(reference.firstByte).c_str());
    const bool timeMet = ratio <= goal;
    const bool memoryMet = memoryGoalMiB <= 0 || ours.peakMiB < memoryGoalMiB;
    if (goal > 0)
        std::printf("\n%-40s time x%.2f (goal <= %.2f; processor time x%.2f)", "", ratio, goal,
                    ours.cpuSeconds / reference.cpuSeconds);
    else
        std::printf("\n%-40s time x%.2f (processor time x%.2f)", "", ratio,
                    ours.cpuSeconds / reference.cpuSeconds);
    if (memoryGoalMiB > 0)
        std::printf(", peak %.1f MiB (goal < %.0f MiB)", ours.peakMiB, memoryGoalMiB);
    std::printf("  %s%s%s\n\n",
                goal <= 0              ? "for comparison"
                : timeMet && memoryMet ? "met"
                                       : "NOT MET",
                ours.status == 0 ? "" : " (ours failed)", reference.status == 0 ? "" : " (reference failed)");
    std::fflush(stdout);
}

/// Audio-like files of a few hundred bytes, 100 to a folder: 60 .mp3 (half
/// of them with an ID3v1 tag), 40 others.
void makeTree(const fs::path& root, int files) {
    if (fs::exists(root / "done"))
        return;
    std::printf("making a tree of %d files in %s ...\n", files, root.c_str());
    std::fflush(stdout);
    fs::remove_all(root);
    const std::string audio(300, char(0x80));
    for (int n = 0; n < files; ++n) {
        const int folder = n / 100;
        const int i = n % 100;
        const fs::path dir =
            root / ("Artist " + std::to_string(folder / 10)) / ("Album " + std::to_string(folder));
        if (i == 0)
            fs::create_directories(dir);
        const bool mp3 = i < 60;
        std::ofstream file(dir / ("Artist " + std::to_string(folder) + " - Song_" + std::to_string(i) +
                                  (mp3 ? ".mp3" : ".jpg")),
                           std::ios::binary);
        file << audio;
        if (mp3 && i % 2 == 0) {
            std::string tag = "TAG";
            const auto add = [&](std::string text, size_t width) {
                text.resize(width, '\0');
                tag += text;
            };
            add("Title " + std::to_string(i), 30);
            add("Artist", 30);
            add("Album", 30);
            add("1999", 4);
            add("", 30);
            tag += char(17);
            file << tag;
        }
    }
    std::ofstream(root / "done") << "ok\n";
}

void copyFile(const fs::path& from, const fs::path& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

} // namespace

int main(int argc, char** argv) {
    fs::path folder = fs::temp_directory_path() / "cantabox-bench-cli";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            g_runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            g_only = argv[++i];
        else if (std::strcmp(argv[i], "--report-rows") == 0 && i + 1 < argc)
            g_reportRows = std::max(1, std::atoi(argv[++i]));
        else
            folder = argv[i];
    }
    fs::create_directories(folder);
    const std::string cantabox = CANTABOX_EXECUTABLE;
    const std::string bin = CANTABOX_BENCH_BIN;
    const std::string errors = (folder / "errors.log").string();
    const fs::path small = folder / "catalogue-10k.mdb";
    const fs::path large = folder / "catalogue-1m.mdb";
    if (!fs::exists(small))
        bench::generateCatalogue(small.string(), 10'000);
    if (!fs::exists(large))
        bench::generateCatalogue(large.string(), 1'000'000);
    std::printf("cantabox %s, references in %s, %d runs each, median times\n\n", cantabox.c_str(),
                bin.c_str(), g_runs);

    const std::string all = "SELECT fldArtist, fldPath, fldSong, fldVolum, fldAlbum, fldYear, fldComment "
                            "FROM MP3 WHERE fldPath LIKE '%.MP3%'";
    if (wanted("start")) {
        report("start: cantabox --version",
               measurePair({cantabox, "--version"}, {bin + "/reference_start"}, errors, {}), 3.0);
        report("start: search, 10,000 rows (tsv)",
               measurePair({cantabox, "--catalogue", small.string(), "search"},
                           {"sqlite3", "-header", "-tabs", small.string(), all}, errors, {}),
               3.0);
    }
    if (wanted("search")) {
        const struct {
            const char* title;
            const char* format;
            const char* mode;
        } formats[] = {{"search, 1,000,000 rows, tsv", "tsv", "-tabs"},
                       {"search, 1,000,000 rows, csv", "csv", "-csv"},
                       {"search, 1,000,000 rows, json", "json", "-json"}};
        for (const auto& f : formats) {
            const auto sides =
                measurePair({cantabox, "--catalogue", large.string(), "search", "--format", f.format},
                            {"sqlite3", "-header", f.mode, large.string(), all}, errors, {});
            report(f.title, sides, 1.3, 64);
            if (std::strcmp(f.format, "tsv") == 0)
                std::printf("%-40s output %s the sqlite3 shell's (%lld bytes)\n\n", "",
                            sides.first.digest == sides.second.digest ? "identical to" : "differs from",
                            sides.first.bytes);
        }
    }

    const fs::path tree20k = folder / "tree-20k";
    const fs::path tree200k = folder / "tree-200k";
    if (wanted("scan") || wanted("insert")) {
        makeTree(tree20k, 20'000);
        makeTree(tree200k, 200'000);
    }
    // The C walk reads ID3v1 records only, as --tags v1 does; by default a
    // scan reads the modern tags of files without one too.
    if (wanted("scan")) {
        const auto small =
            measurePair({cantabox, "scan", tree20k.string(), "--disk", "MUSIC", "--dry-run", "--tags", "v1"},
                        {bin + "/reference_scan", tree20k.string(), "MUSIC"}, errors, {});
        report("scan --dry-run --tags v1, 20,000 files", small, 1.3);
        const auto large =
            measurePair({cantabox, "scan", tree200k.string(), "--disk", "MUSIC", "--dry-run", "--tags", "v1"},
                        {bin + "/reference_scan", tree200k.string(), "MUSIC"}, errors, {});
        report("scan --dry-run --tags v1, 200,000 files", large, 1.3);
        std::printf("%-40s peak %.1f MiB at 20,000 files, %.1f MiB at 200,000: %s\n\n", "",
                    small.first.peakMiB, large.first.peakMiB,
                    large.first.peakMiB - small.first.peakMiB < 4 ? "flat" : "GROWS WITH THE FILES");
        report("scan --dry-run (modern tags too), 200k",
               measurePair({cantabox, "scan", tree200k.string(), "--disk", "MUSIC", "--dry-run"},
                           {bin + "/reference_scan", tree200k.string(), "MUSIC"}, errors, {}),
               1.3);
    }
    if (wanted("insert")) {
        // A catalogue of table MP3 alone, and the shipped template, whose
        // triggers note every new row for the search index, which the scan
        // then brings up to date: against the C loop into the same template
        // (its triggers run too), without and with that last step.
        const fs::path catalogue = folder / "insert.mdb";
        const fs::path plain = folder / "plain-template.mdb";
        const fs::path templateFile = fs::path(cantabox).parent_path() / "Cantabox.dat";
        if (!fs::exists(plain))
            bench::createPlainCatalogue(plain.string());
        // The scan brings the index up to date, so only the last line of
        // the template holds it to the goal.
        const struct {
            const char* title;
            fs::path source;
            bool index;
            double goal;
        } inserts[] = {{"insert: scan --tags v1, 200k files", plain, false, 1.3},
                       {"  into the template, C loop: triggers", templateFile, false, 0},
                       {"  into the template, C loop: and index", templateFile, true, 1.3}};
        for (const auto& insert : inserts) {
            std::vector<std::string> reference = {bin + "/reference_scan", tree200k.string(), "MUSIC",
                                                  catalogue.string()};
            if (insert.index)
                reference.push_back("index");
            report(insert.title,
                   measurePair({cantabox, "--catalogue", catalogue.string(), "scan", tree200k.string(),
                                "--disk", "MUSIC", "--tags", "v1"},
                               reference, errors, [&] { copyFile(insert.source, catalogue); }),
                   insert.goal);
        }
    }
    if (wanted("report")) {
        fs::path source = large;
        if (g_reportRows < 1'000'000) {
            source = folder / ("catalogue-" + std::to_string(g_reportRows) + ".mdb");
            if (!fs::exists(source))
                bench::copyFirstRows(large.string(), source.string(), g_reportRows);
        }
        const fs::path pdf = folder / "report.pdf";
        for (const char* kind : {"listing", "artists", "full"}) {
            const std::string title =
                std::string("report ") + kind + ", " + std::to_string(g_reportRows) + " rows";
            report(
                title.c_str(),
                measurePair({cantabox, "--catalogue", source.string(), "report", kind, "--pdf", pdf.string()},
                            {bin + "/reference_report", kind, source.string(), pdf.string()}, errors, {}),
                1.15, 128);
        }
        fs::remove(pdf);
    }
    return 0;
}
