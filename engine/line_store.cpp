#include "engine/line_store.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>

#include "engine/comment_classifier.h"
#include "engine/dos_text.h"
#include "engine/memory_hint.h"

namespace quelt {

namespace {

constexpr const char* kReadStopped = "Reading stopped - file not loaded";

// Read in blocks of 64 KiB: large enough that reading costs little, small enough to stay in
// the cache while the block is split into lines.
constexpr std::size_t kBlockSize = 1 << 16;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Room for the stored lines of a file of `bytes` bytes, judged from its first block before
// any line is stored, so that the line array never moves while it fills: a line feed ends a
// line, and a long physical line makes one more stored line every 254 characters.
std::size_t EstimateLines(std::string_view firstBlock, std::uintmax_t bytes) {
    std::size_t feeds = static_cast<std::size_t>(
        std::count(firstBlock.begin(), firstBlock.end(), '\n'));
    std::size_t pieces = feeds + firstBlock.size() / kMaxStoredLine + 1;
    if (firstBlock.empty() || bytes <= firstBlock.size()) {
        return pieces;
    }
    double perByte = static_cast<double>(pieces) / static_cast<double>(firstBlock.size());
    return static_cast<std::size_t>(perByte * static_cast<double>(bytes) * 1.02) + 16;
}

}  // namespace

LineStore::LineStore(std::string name, LineStoreOwner& owner)
    : fileName(std::move(name)), owner_(&owner) {}

void LineStore::AllocateDisplayList() {
    // A run adds at most one entry per line and one separator per block. Only the room is
    // taken here; the match run appends the entries.
    std::vector<int> fresh;
    fresh.reserve(static_cast<std::size_t>(LineCount()) * 2);
    displayList.swap(fresh);
    displayCount = 0;
}

bool LineStore::FailLoad(const std::string& message) {
    owner_->MessageBox(message, fileName, MessageKind::Ok);
    loaded = false;
    fileName.clear();
    owner_->SetCaption("Noname");
    lines.clear();
    lastIndex = -1;
    return false;
}

void LineStore::Load() {
    owner_->RecomputeMetrics();
    std::optional<FileStamp> found = LookUpFile(fileName);
    if (!found) {
        FailLoad("File does not exist");
        return;
    }
    stamp = *found;
    lines.clear();
    if (!ReadLines()) {
        FailLoad(readStopped ? kReadStopped : "Unable to load file");
        return;
    }
    AcceptLoadedLines();
}

void LineStore::LoadFromMemory(std::string_view bytes) {
    owner_->RecomputeMetrics();
    fromMemory = true;
    stamp = FileStamp{};
    stamp.size = bytes.size();
    lines.clear();
    SplitDosText(bytes, lines);
    AcceptLoadedLines();
}

void LineStore::AcceptLoadedLines() {
    if (lines.empty()) {
        FailLoad("File is empty - cannot use in Quelt");
        return;
    }
    loaded = true;
    lastIndex = LineCount() - 1;
    AllocateDisplayList();
    owner_->UpdateScrollRange();
}

bool LineStore::ReadLines() {
    readStopped = false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName.c_str(), "rb"));
    if (!file) {
        return false;
    }
    try {
        std::optional<FileStamp> found = LookUpFile(fileName);
        const std::uintmax_t bytes = found ? found->size : 0;
        // Plus one byte, to see the end of a small file in the first read.
        const std::size_t blockSize =
            bytes + 1 < kBlockSize ? static_cast<std::size_t>(bytes) + 1 : kBlockSize;
        // One block buffer per thread, taken once and never returned: giving back 64 KiB makes
        // the allocator sort through every small line text freed before it.
        thread_local char* const block = new char[kBlockSize];
        DosTextSplitter splitter(lines);
        bool first = true;
        std::uint64_t done = 0;
        for (;;) {
            std::size_t got = std::fread(block, 1, blockSize, file.get());
            if (std::ferror(file.get())) {
                owner_->MessageBox("Unable to read file " + fileName, owner_->ApplicationName(),
                                   MessageKind::OkExclamation);
                return false;
            }
            std::string_view data(block, got);
            if (first) {
                // The line array fills from start to end right away.
                lines.reserve(lines.size() + EstimateLines(data, bytes));
                PrepareMemory(lines.data() + lines.size(),
                              (lines.capacity() - lines.size()) * sizeof(matchline));
                first = false;
            }
            if (!splitter.Feed(data) || got < blockSize) {
                break;
            }
            done += got;
            if (readProgress && readProgress(done, bytes)) {
                readStopped = true;
                return false;
            }
        }
        splitter.Finish();
        return true;
    } catch (const std::bad_alloc&) {
        lines.clear();
        lines.shrink_to_fit();
        owner_->MessageBox("Insufficient memory to load file", owner_->ApplicationName(),
                           MessageKind::OkExclamation);
    } catch (const std::exception&) {
        owner_->MessageBox("Unable to read file " + fileName, owner_->ApplicationName(),
                           MessageKind::OkExclamation);
    }
    return false;
}

bool LineStore::IsUnchanged() const {
    if (fromMemory) {
        return true;
    }
    std::optional<FileStamp> found = LookUpFile(fileName);
    return found && found->SameTime(stamp);
}

bool LineStore::RefreshFromDisk(const OptionClass& options) {
    displayCount = 0;
    if (fromMemory) {
        return true;
    }

    std::optional<FileStamp> found = LookUpFile(fileName);
    if (!found) {
        owner_->MessageBox("File no longer exists, or is in use, using previous data", fileName,
                           MessageKind::Ok);
        return true;
    }
    if (found->SameTime(stamp)) {
        return true;
    }
    if (!reloadSilently &&
        !owner_->MessageBox("File has been altered - reload from disk?", fileName,
                            MessageKind::YesNoQuestion)) {
        return true;  // the old lines stay, and the question comes again next time
    }
    lines.clear();
    lastIndex = -1;  // the window may paint while the lines are read
    if (!ReadLines() || lines.empty()) {
        lines.clear();
        lastIndex = -1;
        displayList.clear();
        owner_->MessageBox(readStopped ? kReadStopped : "Unable to reload file", fileName,
                           MessageKind::Ok);
        return false;
    }
    lastIndex = LineCount() - 1;
    AllocateDisplayList();
    owner_->UpdateScrollRange();
    stamp = *found;
    ClassifyComments(*this, options);
    return true;
}

void LineStore::ResetStatuses() {
    for (matchline& line : lines) {
        if (line.status != LineStatus::Comment) {
            line.status = LineStatus::Unmatched;
        }
    }
}

}  // namespace quelt
