/*
 * Writes the whole game tree from the manifest and the machine strips. generateTree first rejects
 * unusable or clashing strips, then fixes each file's place one after another, and only then lets
 * several workers paint and write. Each worker takes the next job number, turns the entry into
 * bytes through writeEntry or the strip painter, and leaves any message in that job's own error
 * slot. After all workers have finished, the slots are read in job order to form the result.
 */
#include "tools/datagen/tree.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "platform/avi_writer.h"
#include "tools/datagen/paytable_page.h"
#include "tools/datagen/pictures.h"
#include "tools/datagen/statements.h"
#include "tools/datagen/synth.h"
#include "tools/datagen/wav_writer.h"

namespace fs = std::filesystem;

namespace datagen {

namespace {

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool writeFile(const fs::path& path, const std::vector<uint8_t>& bytes, std::string* error) {
    std::error_code ec;
    // The error code is not looked at: if the directory is missing, opening the file fails and is
    // reported below.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state as well, so this one test covers opening
    // and writing.
    if (!out) {
        *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool writeMovie(const Entry& e, const fs::path& path, TextRenderer& text, std::string* error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    platform::AviSettings settings;
    settings.width = e.width;
    settings.height = e.height;
    settings.fps = e.fps;
    // 2.5 seconds at 12 frames a second make 30 frames.
    settings.frames = static_cast<int>(std::lround(e.seconds * e.fps));
    Rgb base = colourFor(foldPath(e.path), 0.6, 0.6);
    const std::string title = e.label.empty() ? fileStem(e.path) : e.label;
    // Both callbacks capture locals by reference, so they must not be called after this function
    // returns.
    settings.video = [&](int index, uint8_t* rgb, int pitch) {
        // A title card over bars that slide one way: clearly a movie playing.
        Canvas c(e.width, e.height);
        c.gradient({0, 0, e.width, e.height}, darker(base, 0.5), base);
        int bar = std::max(8, e.width / 10);
        // Stripes of bar pixels alternate and move 4 pixels to the left per frame. At a width of
        // 320 they are 32 wide, and the pattern repeats after 16 frames.
        for (int x = 0; x < e.width; ++x)
            if (((x + index * 4) / bar) % 2)
                c.fillRgb({x, e.height - e.height / 6, 1, e.height / 6}, brighter(base, 0.4));
        text.drawCentred(c, title, {8, e.height / 4, e.width - 16, e.height / 3}, e.height / 8,
                         {255, 255, 255});
        for (int y = 0; y < e.height; ++y) {
            // Rows are pitch bytes apart, which need not equal 3 * width; the signed type also
            // lets a negative pitch work.
            uint8_t* row = rgb + static_cast<ptrdiff_t>(y) * pitch;
            for (int x = 0; x < e.width; ++x) {
                Rgb p = c.at(x, y);
                row[3 * x] = p.r, row[3 * x + 1] = p.g, row[3 * x + 2] = p.b;
            }
        }
    };
    settings.withSound = true;
    settings.sampleRate = 22050;
    settings.channels = 1;
    std::vector<int16_t> tune = toPcm16(movieTune(fnv1a(foldPath(e.path)), settings.sampleRate, e.seconds));
    settings.audio = [&](int64_t first, int16_t* samples, int count) {
        // Samples asked for beyond the tune's end are silence, because the frame count is rounded
        // apart from the tune's length.
        for (int i = 0; i < count; ++i)
            samples[i] =
                first + i < static_cast<int64_t>(tune.size()) ? tune[static_cast<size_t>(first + i)] : 0;
    };
    std::string why;
    if (!platform::writeAvi(path.string(), settings, &why)) {
        *error = "cannot write " + path.string() + ": " + why;
        return false;
    }
    return true;
}

// A page's `pays` area becomes the rows its machine derives from its own tables.
bool withPayRows(Entry& e, const std::map<std::string, const PaytableArt*>& pages, std::string* error) {
    auto pays = std::find_if(e.areas.begin(), e.areas.end(), [](const Area& a) { return a.type == "pays"; });
    // A page without such an area is left as it is, and that is a success.
    if (pays == e.areas.end()) return true;
    auto page = pages.find(foldPath(e.path));
    if (page == pages.end()) {
        *error =
            "line " + std::to_string(e.line) + ": no machine gives the rows of " + e.path + "'s pays area";
        return false;
    }
    // The rows are computed before the erase, which invalidates pays and with it the box they
    // need.
    std::vector<Area> rows = payRowAreas(*page->second, pays->box);
    pays = e.areas.erase(pays);
    // The rows take the position of the area they replace, so the order among the other areas is
    // kept.
    e.areas.insert(pays, rows.begin(), rows.end());
    return true;
}

bool writeEntry(const Entry& e, const fs::path& path, TextRenderer& text, std::string* error) {
    switch (e.kind) {
        case Kind::Psd:
            return writeFile(path, psdBytes(paintPicture(e, text), e.alpha, e.compression), error);
        case Kind::Font:
            // Font sheets always carry alpha, whatever the entry says, because their glyphs are
            // drawn in that channel.
            return writeFile(path, psdBytes(paintFontSheet(e, text), true, e.compression), error);
        case Kind::Wav:
            return writeFile(path, wavBytes(e.pcm, synthesize(e)), error);
        case Kind::Avi:
            return writeMovie(e, path, text, error);
        case Kind::Txt: {
            std::string s = quizStatements(e.content == "facts");
            return writeFile(path, std::vector<uint8_t>(s.begin(), s.end()), error);
        }
    }
    return false;
}

}  // namespace

fs::path placeInTree(const fs::path& root, const std::string& gamePath) {
    // "..\" climbs out of bin/ to the tree's top; each further name is matched against what exists.
    std::string rest = gamePath.rfind("..\\", 0) == 0 ? gamePath.substr(3) : gamePath;
    fs::path at = root;
    std::stringstream parts(rest);
    std::string part;
    while (std::getline(parts, part, '\\')) {
        // Empty parts and dots are dropped rather than followed.
        if (part.empty() || part == "." || part == "..") continue;
        fs::path next = at / part;
        std::error_code ec;
        // An exact match wins; only without one is the directory searched regardless of case. If
        // Art exists, ..\ART\a.psd becomes Art/a.psd under the root. A name found nowhere keeps
        // the spelling it came with.
        if (!fs::exists(next, ec) && fs::is_directory(at, ec)) {
            for (const auto& entry : fs::directory_iterator(at, ec)) {
                if (sameName(entry.path().filename().string(), part)) {
                    next = entry.path();
                    break;
                }
            }
        }
        at = next;
    }
    return at;
}

// Describes a strip as a picture entry one stop wide. Compression is not set here, so strips are
// written with the default of Entry.
Entry stripEntry(const StripArt& art) {
    Entry e;
    e.kind = Kind::Psd;
    e.path = art.gamePath;
    e.width = art.stopWidth;
    e.height = art.pictureHeight();
    e.alpha = art.withAlpha;
    return e;
}

TreeResult generateTree(const Manifest& manifest, const std::vector<StripArt>& strips, const fs::path& root,
                        const std::string& fontFile) {
    TreeResult result;
    std::set<std::string> paths;
    // Folded paths make names that differ only in case count as the same file.
    for (const Entry& e : manifest.entries) paths.insert(foldPath(e.path));
    for (const StripArt& art : strips) {
        if (art.gamePath.rfind("..\\", 0) != 0 || art.stopWidth <= 0 || art.stopHeight <= 0 ||
            art.stopLabels.empty()) {
            result.error =
                "machine strip " + art.gamePath + ": needs a ..\\ path, a stop size and at least one stop";
            return result;
        }
        // insert reports false for a path already held, by the manifest or by an earlier strip.
        if (!paths.insert(foldPath(art.gamePath)).second) {
            result.error = "machine strip " + art.gamePath + " is also listed elsewhere";
            return result;
        }
    }
    // Every file's place first, in manifest order: a directory spelled in two cases lands where its
    // first spelling made it, whatever order the files are then written in.
    struct Job {
        // Exactly one of the two pointers is set. They point into the caller's manifest and
        // strips, which must stay unchanged until the workers are joined.
        const Entry* entry = nullptr;
        const StripArt* strip = nullptr;
        fs::path path;
    };
    std::vector<Job> jobs;
    std::error_code ec;
    // The game runs in bin/ and keeps its players in SavedGames/.
    fs::create_directories(root / "bin", ec);
    fs::create_directories(root / "SavedGames", ec);
    for (const Entry& e : manifest.entries) jobs.push_back({&e, nullptr, {}});
    for (const StripArt& art : strips) jobs.push_back({nullptr, &art, {}});
    for (Job& job : jobs) {
        job.path = placeInTree(root, job.entry ? job.entry->path : job.strip->gamePath);
        // The directory has to exist before the next job is placed, since placeInTree matches
        // names against the disk: ..\Art\a.psd followed by ..\ART\b.psd puts both into Art.
        fs::create_directories(job.path.parent_path(), ec);
    }

    const std::vector<PaytableArt> paytables = machinePaytableArt();
    std::map<std::string, const PaytableArt*> pages;
    // The map points into paytables, so that vector must outlive the workers and not grow.
    for (const PaytableArt& page : paytables) pages[foldPath(page.gamePath)] = &page;

    // The files are independent: a few workers, each with its own text renderer, take them in turn. A
    // fault is reported for the first failing file in manifest order, as a single worker would.
    std::atomic<size_t> next{0};
    // One slot per job, written only by the worker that took the job, so no lock is needed.
    std::vector<std::string> errors(jobs.size());
    const auto work = [&] {
        std::unique_ptr<TextRenderer> text;
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const Job& job = jobs[i];
            try {
                // The font is opened inside the try block, so a failure becomes this job's error;
                // an exception leaving a thread would end the program. A worker that gets no job
                // never opens it.
                if (!text) text = std::make_unique<TextRenderer>(fontFile);
                if (job.entry) {
                    // withPayRows changes the entry, so it works on a copy and the shared manifest
                    // stays untouched.
                    Entry e = *job.entry;
                    if (withPayRows(e, pages, &errors[i])) writeEntry(e, job.path, *text, &errors[i]);
                } else {
                    writeFile(job.path,
                              psdBytes(paintStrip(*job.strip, *text), job.strip->withAlpha,
                                       stripEntry(*job.strip).compression),
                              &errors[i]);
                }
            } catch (const std::exception& ex) {
                errors[i] = ex.what();
            }
            // Numbers are handed out in rising order and jobs already taken still finish. All jobs
            // before a failed one have therefore run, and the lowest failing number is found in
            // the end.
            if (!errors[i].empty()) next = jobs.size();  // stop handing out work
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp then leaves one
    // worker.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread is a worker too.
    for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
    work();
    // The error slots may be read only after every worker has been joined.
    for (std::thread& t : threads) t.join();
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (!errors[i].empty()) {
            result.error = errors[i];
            return result;
        }
        // On a failure the list holds just the files before the failing one.
        result.files.push_back(jobs[i].path);
    }
    result.ok = true;
    return result;
}

}  // namespace datagen
