#include "engine/line_store.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "engine/comment_classifier.h"
#include "engine/dos_text.h"
#include "engine/line_room.h"
#include "engine/opened_file.h"

namespace quelt {

namespace {

constexpr const char* kReadStopped = "Reading stopped - file not loaded";

// A large file is read in blocks of 64 KiB: large enough that reading costs little, small enough to
// stay in the cache while the block is split into lines.
constexpr std::size_t kBlockSize = 1 << 16;
// Read at once in well under a millisecond, so that it needs no progress reports.
constexpr std::size_t kWholeRead = 1 << 20;

}  // namespace

LineStore::LineStore(std::string name, LineStoreOwner& owner)
    : fileName(std::move(name)), owner_(&owner) {}

bool LineStore::AllocateDisplayList() {
    // A run adds at most one entry per line and one separator per block. Only the room is
    // taken here; the match run appends the entries. Without room for it the file cannot be
    // used, as when its lines do not fit.
    std::vector<int> fresh;
    try {
        fresh.reserve(static_cast<std::size_t>(LineCount()) * 2);
    } catch (const std::bad_alloc&) {
        ClearLines();
        lines.shrink_to_fit();
        displayList.clear();
        displayCount = 0;
        owner_->MessageBox("Insufficient memory to load file", owner_->ApplicationName(),
                           MessageKind::OkExclamation);
        return false;
    }
    displayList.swap(fresh);
    displayCount = 0;
    return true;
}

bool LineStore::FailLoad(const std::string& message) {
    owner_->MessageBox(message, fileName, MessageKind::Ok);
    loaded = false;
    fileName.clear();
    owner_->SetCaption("Noname");
    ClearLines();
    lastIndex = -1;
    return false;
}

void LineStore::Load() {
    owner_->RecomputeMetrics();
    OpenedFile file(fileName);
    LoadOpened(file);
}

void LineStore::Load(OpenedFile& file) {
    owner_->RecomputeMetrics();
    LoadOpened(file);
}

void LineStore::LoadOpened(OpenedFile& file) {
    if (file.state() == OpenedFile::State::NotFound || file.state() == OpenedFile::State::Pipe) {
        FailLoad("File does not exist");
        return;
    }
    stamp = file.stamp();
    ClearLines();
    if (!ReadLines(file)) {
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
    ClearLines();
    SplitDosText(bytes, lines, texts);
    AcceptLoadedLines();
}

void LineStore::AcceptLoadedLines() {
    if (lines.empty()) {
        FailLoad("File is empty - cannot use in Quelt");
        return;
    }
    if (!AllocateDisplayList()) {
        FailLoad("Unable to load file");
        return;
    }
    loaded = true;
    lastIndex = LineCount() - 1;
    owner_->UpdateScrollRange();
}

bool LineStore::ReadLines() {
    OpenedFile file(fileName);
    return ReadLines(file);
}

bool LineStore::ReadLines(OpenedFile& file) {
    readStopped = false;
    if (!file.isOpen()) {
        return false;
    }
    try {
        const std::uintmax_t bytes = file.stamp().size;
        // A file up to kWholeRead in one read, plus one byte to see its end there; a larger
        // one in blocks, each told to readProgress. A size of 0 may only mean that the system
        // does not know it.
        const std::size_t blockSize =
            bytes > 0 && bytes < kWholeRead ? static_cast<std::size_t>(bytes) + 1 : kBlockSize;
        // The file is read straight into its text, the byte after it included, so that the
        // lines point into what was read; only a line that spans two reads is copied, after it.
        if (bytes > 0) {
            const std::size_t reads = static_cast<std::size_t>(bytes) / kBlockSize + 1;
            texts.Reserve(static_cast<std::size_t>(bytes) + 1 + reads * kMaxStoredLine);
        }
        DosTextSplitter splitter(lines, texts);
        bool first = true;
        std::uint64_t done = 0;
        for (;;) {
            const std::span<char> room = texts.Room(blockSize);
            const std::ptrdiff_t got = file.Read(room.data(), room.size());
            if (got < 0) {
                owner_->MessageBox("Unable to read file " + fileName, owner_->ApplicationName(),
                                   MessageKind::OkExclamation);
                return false;
            }
            if (first) {
                if (!ReserveLines(file,
                                  std::string_view(room.data(), static_cast<std::size_t>(got)),
                                  bytes)) {
                    readStopped = true;
                    return false;
                }
                first = false;
            }
            const std::size_t kept =
                DropCarriageReturns(room.data(), static_cast<std::size_t>(got));
            texts.Commit(kept);
            if (got == 0 || !splitter.Feed(std::string_view(room.data(), kept), true)) {
                break;
            }
            done += got;
            // The count before took the first half.
            if (readProgress && readProgress(bytes + done, 2 * bytes)) {
                readStopped = true;
                return false;
            }
        }
        splitter.Finish();
        return true;
    } catch (const std::bad_alloc&) {
        ClearLines();
        lines.shrink_to_fit();
        owner_->MessageBox("Insufficient memory to load file", owner_->ApplicationName(),
                           MessageKind::OkExclamation);
    } catch (const std::exception&) {
        owner_->MessageBox("Unable to read file " + fileName, owner_->ApplicationName(),
                           MessageKind::OkExclamation);
    }
    return false;
}

bool LineStore::ReserveLines(OpenedFile& file, std::string_view firstBlock, std::uintmax_t bytes) {
    LineTally first;
    first.Add(firstBlock);
    LineTally whole = first;
    if (!first.ended && file.stamp().size > firstBlock.size()) {
        // The rest is counted through the same descriptor before any of it is split, so that
        // the line array is sized once, from what the file holds; reading it twice costs less
        // than moving the lines as the array grows.
        // One block per thread, kept for the next file and freed when the thread ends.
        thread_local const std::unique_ptr<char[]> block(new char[kBlockSize]);
        char* const counted = block.get();
        std::uintmax_t offset = firstBlock.size();
        while (!whole.ended) {
            const std::ptrdiff_t got = file.ReadAt(counted, kBlockSize, offset);
            if (got <= 0) {
                break;
            }
            whole.Add(std::string_view(counted, static_cast<std::size_t>(got)));
            offset += static_cast<std::uintmax_t>(got);
            // Reading the file from a cold disk takes most of its time here, so this pass
            // reports too: the host repaints and sees Esc.
            if (readProgress && readProgress(std::min<std::uintmax_t>(offset, bytes), 2 * bytes))
                return false;
        }
    }
    lines.reserve(lines.size() + LineRoom(first, whole));
    return true;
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
    if (!reloadSilently && !owner_->MessageBox("File has been altered - reload from disk?",
                                               fileName, MessageKind::YesNoQuestion)) {
        return true;  // the old lines stay, and the question comes again next time
    }
    ClearLines();
    lastIndex = -1;  // the window may paint while the lines are read
    OpenedFile file(fileName);
    if (!ReadLines(file) || lines.empty() || !AllocateDisplayList()) {
        ClearLines();
        lastIndex = -1;
        displayList.clear();
        owner_->MessageBox(readStopped ? kReadStopped : "Unable to reload file", fileName,
                           MessageKind::Ok);
        return false;
    }
    lastIndex = LineCount() - 1;
    owner_->UpdateScrollRange();
    stamp = file.stamp();  // of what was read
    ClassifyComments(*this, options);
    return true;
}

matchline& LineStore::AppendLine(std::string_view text) {
    matchline& line = lines.emplace_back();
    line.number = LineCount();
    line.SetText(texts.Keep(text.substr(0, UINT16_MAX)));
    return line;
}

void LineStore::ClearLines() {
    lines.clear();
    texts.Clear();
}

void LineStore::ResetStatuses() {
    for (matchline& line : lines) {
        if (line.status != LineStatus::Comment) {
            line.status = LineStatus::Unmatched;
        }
    }
}

}  // namespace quelt
