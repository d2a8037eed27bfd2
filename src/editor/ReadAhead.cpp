#include "editor/ReadAhead.h"

#include "platform/FileStamp.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace editor {

namespace {

struct Read {
    explicit Read(const QString& p) : path(p) {}
    const QString path;
    // Set once, by the reading thread, under the lock.
    bool done = false;
    bool ok = false;
    SourceLines lines;
    platform::SourceFormat format;
    platform::FileStamp stamp;
};

struct Reads {
    std::mutex lock;
    std::condition_variable finished;
    std::vector<std::shared_ptr<Read>> pending;
    std::vector<std::thread> threads;

    void joinAll() {
        for (std::thread& thread : threads)
            thread.join();
        threads.clear();
    }
    ~Reads() { joinAll(); }
};

Reads& reads() {
    static Reads all;
    return all;
}

// On the reading thread: what a load would read, and the file's state
// before and after, which must be the same.
void readInto(Read& read) {
    const platform::FileStamp before = platform::fileStamp(read.path);
    QString contents;
    platform::SourceFormat format;
    // A pipe or a device is never read ahead: reading it could block.
    bool ok = before.exists && platform::readSourceFile(read.path, &contents, &format) &&
              platform::fileStamp(read.path) == before;
    SourceLines lines;
    if (ok)
        lines = splitSourceLines(contents, format.lineBreak);
    contents = QString();
    Reads& all = reads();
    {
        const std::lock_guard<std::mutex> hold(all.lock);
        read.ok = ok;
        read.lines = std::move(lines);
        read.format = format;
        read.stamp = before;
        read.done = true;
    }
    all.finished.notify_all();
}

} // namespace

void readAhead(const QStringList& paths) {
    Reads& all = reads();
    const std::lock_guard<std::mutex> hold(all.lock);
    for (const QString& path : paths) {
        if (std::any_of(all.pending.begin(), all.pending.end(),
                        [&](const std::shared_ptr<Read>& read) { return read->path == path; }))
            continue;
        auto read = std::make_shared<Read>(path);
        all.pending.push_back(read);
        all.threads.emplace_back([read] { readInto(*read); });
    }
}

bool takeReadAhead(const QString& path, SourceLines* lines, platform::SourceFormat* format) {
    Reads& all = reads();
    std::shared_ptr<Read> read;
    {
        std::unique_lock<std::mutex> hold(all.lock);
        const auto it =
            std::find_if(all.pending.begin(), all.pending.end(),
                         [&](const std::shared_ptr<Read>& r) { return r->path == path; });
        if (it == all.pending.end())
            return false;
        read = *it;
        all.pending.erase(it);
        all.finished.wait(hold, [&] { return read->done; });
    }
    if (!read->ok || platform::fileStamp(path) != read->stamp)
        return false;
    *lines = std::move(read->lines);
    *format = read->format;
    return true;
}

void dropReadAheads() {
    Reads& all = reads();
    all.joinAll();
    const std::lock_guard<std::mutex> hold(all.lock);
    all.pending.clear();
}

} // namespace editor
