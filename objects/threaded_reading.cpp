// Object lists read by every core. The calling thread reads the file into blocks and lays the
// threads' drawings over the chart in file order; the threads sum each block's separators up,
// learn from the blocks before it where its first record begins, and parse and place its
// records onto displays of their own. A record that runs past its block's end is left to the
// calling thread, which reads it across the blocks and places it on the chart itself; where
// the record runs on past the blocks read, the calling thread reads it from the file's buffer
// as one pass does, and the blocks read after it begin where the next record begins.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "objects/list_format.hpp"
#include "objects/list_records.hpp"
#include "objects/object_list.hpp"
#include "objects/threaded_reading.hpp"
#include "objects/separator_machine.hpp"

namespace zenovar {

using namespace object_list_reading;

namespace {

// Bytes held in memory, read the way an InputFile gives them; what comes after the bytes at
// hand is the subclass's to say.
class HeldBytes {
public:
    virtual ~HeldBytes() = default;
    int next() { return at_ != end_ ? *at_++ : refillAndTake(); }
    int peek() { return at_ != end_ ? *at_ : refillAndPeek(); }
    const unsigned char* bufferedBegin() const { return at_; }
    const unsigned char* bufferedEnd() const { return end_; }
    void skip(std::size_t count) { at_ += count; }
    void close() {
        closed_ = true;
        at_ = end_ = nullptr;
    }
    const std::string& failure() const { return failure_; }

protected:
    virtual bool refill() = 0;
    void hold(const unsigned char* begin, const unsigned char* end) {
        at_ = begin;
        end_ = end;
    }
    const unsigned char* at_ = nullptr;
    const unsigned char* end_ = nullptr;
    bool closed_ = false;
    std::string failure_;

private:
    int refillAndTake() { return !closed_ && refill() ? *at_++ : InputFile::EndOfFile; }
    int refillAndPeek() { return !closed_ && refill() ? *at_ : InputFile::EndOfFile; }
};

// One block's bytes, ending where the block ends; whether the reading looked past them.
class OneBlock final : public HeldBytes {
public:
    OneBlock(const unsigned char* begin, const unsigned char* from, const unsigned char* end) : begin_(begin) {
        hold(from, end);
    }
    bool lookedPast() const { return lookedPast_; }
    void forget() { lookedPast_ = false; }
    std::size_t offset() const { return static_cast<std::size_t>(at_ - begin_); }

protected:
    bool refill() override {
        lookedPast_ = true;
        return false;
    }

private:
    const unsigned char* begin_;
    bool lookedPast_ = false;
};

// A queue of at most a fixed number of entries, whose memory is all taken when it is made: the
// reading takes no memory once it has begun.
template <class T>
class FixedQueue {
public:
    void makeRoomFor(std::size_t capacity) {
        entries_.clear();
        entries_.resize(capacity);
        first_ = count_ = 0;
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    T& front() { return entries_[first_]; }
    T& operator[](std::size_t at) { return entries_[(first_ + at) % entries_.size()]; }
    void push_back(T entry) {
        if (count_ == entries_.size()) throw std::logic_error("object list queue full");
        entries_[(first_ + count_++) % entries_.size()] = std::move(entry);
    }
    void pop_front() {
        entries_[first_] = T();
        first_ = (first_ + 1) % entries_.size();
        --count_;
    }
    void clear() {
        while (!empty()) pop_front();
    }

private:
    std::vector<T> entries_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

enum class Ending {
    NoRecordStart,  // the block lies inside one record that began before it
    AtBlockEnd,     // the block's last record ended on its last byte
    RunsOn,         // a record begins at `runsOnFrom` and reads past the block's end
    EndRecord,
    Fault,
};

struct Block {
    std::uint64_t number = 0;
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
    enum class Stage { Read, Summarized, Started, Parsed } stage = Stage::Read;
    BlockSummary summary;
    ReadingPoint start;
    // What parsing the block gave.
    std::optional<std::size_t> recordStart;
    Ending ending = Ending::NoRecordStart;
    std::size_t runsOnFrom = 0;
    std::exception_ptr fault;
    DrawingLayer layer;
};

// What one thread draws with: its display, its copy of the placing, its current object.
struct Worker {
    Display display;
    std::unique_ptr<PlacingCopy> placing;
    CurrentObject current;
    std::thread thread;
};

// The longest the calling thread waits for the threads before it heeds the user again.
constexpr std::chrono::milliseconds HeedingWait{5};

class Conductor {
public:
    Conductor(InputFile& file, ObjectListMode mode, CurrentObject& current, const PlaceOperation& place,
              Display& display, PlacingCopies& copies, const ReadingThreads& threading)
        : file_(file), mode_(mode), current_(current), place_(place), display_(display), copies_(copies),
          threads_(threading.threads), blockSize_(threading.blockSize),
          slotCount_(2 * static_cast<std::size_t>(threading.threads) + 2),
          regularFile_(file.regularFileLength() >= 0) {}

    Conductor(const Conductor&) = delete;
    Conductor& operator=(const Conductor&) = delete;

    ~Conductor() { stopWorkers(); }

    // Takes the memory of every block and the first thread before anything is read; false
    // when they cannot be had, and the file is then to be read in one pass.
    bool start();

    // Reads to the end record, or throws the fault one pass would have thrown.
    void run();

private:
    friend class HeldBlocks;

    // The calling thread's side.
    Block* awaitBlock(std::uint64_t number, Block::Stage stage);
    bool readBlock(bool mayWait);
    // After a record read on from the file's buffer: the next block read begins where the next
    // record begins, whatever the blocks before it held. Returns its number.
    std::uint64_t restartBlocks();
    void release(std::uint64_t number, bool passed);
    void lay(Block& block);
    Block* heldBlock(std::uint64_t number) {
        return number >= firstHeld_ && number - firstHeld_ < held_.size()
                   ? held_[static_cast<std::size_t>(number - firstHeld_)].get()
                   : nullptr;
    }

    // Tells the threads to stop, and waits until they have.
    void stopWorkers();
    // One more thread, while the memory and the threads for it can be had.
    void addWorker();  // with the lock held
    // After a thread's failure: stops the threads, and goes on alone when it was memory or a
    // thread refused; throws it otherwise.
    void goAlone();
    // The records from where the next one begins to the end record, in one pass.
    void readOnAlone(std::uint64_t number, std::size_t offset);

    // The threads' side.
    void work(Worker& worker);
    // With the lock held: learns the starts of the blocks summed up in file order. A block
    // whose summary is not complete is left to the caller to follow, outside the lock, and
    // is returned with its start set.
    Block* startBlocks();
    void followed(Block& block, ReadingPoint after);  // with the lock held
    void summarize(Block& block);
    void parse(Block& block, Worker& worker);

    InputFile& file_;
    const ObjectListMode mode_;
    CurrentObject& current_;
    const PlaceOperation& place_;
    Display& display_;
    PlacingCopies& copies_;
    const int threads_;
    const std::size_t blockSize_;
    const std::size_t slotCount_;
    const bool regularFile_;

    std::mutex mutex_;
    std::condition_variable workToDo_;
    std::condition_variable workDone_;
    // Set under the lock; read without it by a thread between records, to leave a block.
    std::atomic<bool> stopping_{false};
    bool workersComplete_ = false;  // no more threads are to be started
    // What a thread met that belongs to no block: carried to the calling thread.
    std::exception_ptr workerFailure_;
    // Blocks read and not yet released, in file order, the first numbered firstHeld_.
    FixedQueue<std::unique_ptr<Block>> held_;
    std::uint64_t firstHeld_ = 0;
    std::uint64_t blocksRead_ = 0;
    std::vector<std::unique_ptr<Block>> spare_;
    // The calling thread reads a record that ran across a whole block: none is read ahead for
    // the threads meanwhile, as they could not learn where the blocks begin until the record
    // ends, and the rest of it is read from the file's buffer once the blocks held are done.
    bool runningOn_ = false;
    bool fileEnded_ = false;
    std::string failure_;
    // The next block whose start is to be learnt, and where it starts.
    std::uint64_t nextToStart_ = 0;
    ReadingPoint nextStart_;
    bool following_ = false;  // a thread follows the block nextToStart_ from its start
    FixedQueue<Block*> toSummarize_;
    FixedQueue<Block*> toParse_;
    // Set when the threads failed for want of memory or threads: the calling thread has
    // stopped them and reads on alone, in one pass.
    bool alone_ = false;
    std::vector<std::unique_ptr<Worker>> workers_;
};

// The blocks from one of them on, read one after the other as the file: what the calling
// thread reads a record that runs across blocks with. A block it leaves is released.
class HeldBlocks final : public HeldBytes {
public:
    HeldBlocks(Conductor& conductor, std::uint64_t number, std::size_t offset)
        : conductor_(conductor), number_(number), first_(number) {
        Block* block = conductor_.heldBlock(number);
        if (block != nullptr) {
            hold(block->bytes.get() + offset, block->bytes.get() + block->size);
            holding_ = true;
        }
    }
    std::uint64_t number() const { return number_; }
    std::size_t offset() const {
        const Block* block = conductor_.heldBlock(number_);
        return holding_ && block != nullptr ? static_cast<std::size_t>(at_ - block->bytes.get()) : 0;
    }
    bool holding() const { return holding_; }
    // Whether the reading went on past the blocks read, into the file's own buffer.
    bool inFile() const { return inFile_; }
    // Takes from the file what was read here from its buffer.
    void leaveFile() {
        InputFile& file = conductor_.file_;
        if (spanOfFile_ && at_ != nullptr) file.skip(static_cast<std::size_t>(at_ - file.bufferedBegin()));
        spanOfFile_ = false;
    }

protected:
    bool refill() override {
        if (inFile_) return refillFromFile();
        if (holding_ && number_ != first_) conductor_.runningOn_ = true;
        // Past the blocks read, the record is read where the file's bytes lie, as one pass
        // reads them: the threads could not learn where the blocks holding it begin until it
        // ends, so copying it into blocks would only cost a second look at every byte.
        if ((holding_ ? number_ + 1 : number_) >= conductor_.blocksRead_ && !conductor_.fileEnded_) {
            if (holding_) {
                conductor_.release(number_, number_ != first_);
                holding_ = false;
                ++number_;
            }
            // Waiting for the block, the release may have read the next ones.
            if (number_ >= conductor_.blocksRead_ && !conductor_.fileEnded_) {
                inFile_ = true;
                return refillFromFile();
            }
        }
        const std::uint64_t following = holding_ ? number_ + 1 : number_;
        Block* block = conductor_.awaitBlock(following, Block::Stage::Read);
        if (block == nullptr) {
            failure_ = conductor_.failure_;
            return false;
        }
        if (holding_) conductor_.release(number_, number_ != first_);
        number_ = following;
        holding_ = true;
        hold(block->bytes.get(), block->bytes.get() + block->size);
        return true;
    }

private:
    bool refillFromFile() {
        leaveFile();
        InputFile& file = conductor_.file_;
        if (!conductor_.fileEnded_ && file.peek() == InputFile::EndOfFile) {
            conductor_.fileEnded_ = true;
            conductor_.failure_ = file.failure();
        }
        if (conductor_.fileEnded_) {
            failure_ = conductor_.failure_;
            return false;
        }
        const unsigned char* const from = file.bufferedBegin();
        const unsigned char* const end = file.bufferedEnd();
        const list_format::ListBytes bytes = list_format::ListBytesOf(from, end);
        if (bytes.fileEnds && bytes.end == from) {
            conductor_.fileEnded_ = true;
            file.close();
            return false;
        }
        hold(from, bytes.end);
        spanOfFile_ = true;
        return true;
    }

    Conductor& conductor_;
    std::uint64_t number_;
    const std::uint64_t first_;  // the block laid already, whose records are the chart's
    bool holding_ = false;
    bool inFile_ = false;
    bool spanOfFile_ = false;  // the bytes at hand are the file's buffer
};

bool Conductor::readBlock(bool mayWait) {
    // Only the calling thread reads: the file's refills are where a signal or the break key
    // is answered, and they stay on the thread that answers them.
    if (fileEnded_) return false;
    std::unique_ptr<Block> block;
    {
        // Every block's memory was taken at the start: a slot free is a spare block.
        const std::lock_guard<std::mutex> lock(mutex_);
        if (held_.size() >= slotCount_ || spare_.empty()) return false;
        block = std::move(spare_.back());
        spare_.pop_back();
    }
    std::size_t size = 0;
    while (size < blockSize_) {
        if (file_.bufferedBegin() == file_.bufferedEnd()) {
            // A pipe or a device is read ahead only as far as its bytes have come: its writer
            // may wait after the end record, which one pass would already have reached.
            if (!regularFile_ && (size > 0 || !mayWait) && !file_.readyWithoutWaiting()) break;
            if (file_.peek() == InputFile::EndOfFile) {
                fileEnded_ = true;
                failure_ = file_.failure();
                break;
            }
        }
        const unsigned char* from = file_.bufferedBegin();
        const std::size_t count = std::min(blockSize_ - size, static_cast<std::size_t>(file_.bufferedEnd() - from));
        const list_format::ListBytes bytes = list_format::ListBytesOf(from, from + count);
        const auto taken = static_cast<std::size_t>(bytes.end - from);
        std::memcpy(block->bytes.get() + size, from, taken);
        size += taken;
        file_.skip(taken);
        if (bytes.fileEnds) {
            fileEnded_ = true;
            file_.close();
            break;
        }
    }
    if (size == 0) {
        const std::lock_guard<std::mutex> lock(mutex_);
        spare_.push_back(std::move(block));
        return fileEnded_;
    }
    block->size = size;
    block->number = blocksRead_++;
    block->stage = Block::Stage::Read;
    block->recordStart.reset();
    block->ending = Ending::NoRecordStart;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!alone_) toSummarize_.push_back(block.get());
        held_.push_back(std::move(block));
        if (!workersComplete_) addWorker();
    }
    workToDo_.notify_one();
    return true;
}

std::uint64_t Conductor::restartBlocks() {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Every block read was released, so the threads learnt the start of each.
    if (!held_.empty() || following_ || (!alone_ && nextToStart_ != blocksRead_)) {
        throw std::logic_error("object list blocks out of step");
    }
    // The reading stands at a record's start there: what a number's first byte does is the
    // same from every state in which a number begins.
    nextStart_ = ReadingPoint{};
    return blocksRead_;
}

bool Conductor::start() {
    try {
        const std::lock_guard<std::mutex> lock(mutex_);
        held_.makeRoomFor(slotCount_);
        toSummarize_.makeRoomFor(slotCount_);
        toParse_.makeRoomFor(slotCount_);
        spare_.reserve(slotCount_);
        while (spare_.size() < slotCount_) {
            auto block = std::make_unique<Block>();
            block->bytes = std::unique_ptr<unsigned char[]>(new unsigned char[blockSize_]);
            spare_.push_back(std::move(block));
        }
        addWorker();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return !workers_.empty();
}

void Conductor::addWorker() {
    if (workers_.size() >= static_cast<std::size_t>(threads_)) {
        workersComplete_ = true;
        return;
    }
    // A thread whose memory or stack the system refuses is done without: the threads there
    // are read the file as well, only more slowly.
    try {
        workers_.reserve(static_cast<std::size_t>(threads_));
        auto worker = std::make_unique<Worker>();
        worker->display.selectGraphicsMode();
        // Strokes drawn on the thread's screen reach the chart's with its pixels.
        worker->display.graphics().recordStrokes(display_.graphics().recordsStrokes());
        worker->placing = copies_.copyOnto(worker->display);
        Worker& started = *worker;
        started.thread = std::thread([this, &started] { work(started); });
        workers_.push_back(std::move(worker));
    } catch (const std::bad_alloc&) {
        workersComplete_ = true;
    } catch (const std::system_error&) {
        workersComplete_ = true;
    }
}

Block* Conductor::awaitBlock(std::uint64_t number, Block::Stage stage) {
    for (;;) {
        bool read = false;
        bool needed = false;
        bool waited = false;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (workerFailure_ && !alone_) {
                lock.unlock();
                goAlone();
                continue;
            }
            Block* block = heldBlock(number);
            // Alone, the calling thread needs only the bytes: it parses them itself.
            if (block != nullptr && (alone_ || block->stage >= stage)) return block;
            if (block == nullptr && fileEnded_ && number >= blocksRead_) return nullptr;
            needed = number >= blocksRead_;
            const bool room = held_.size() < slotCount_;
            if (!fileEnded_ && room && (needed || (!runningOn_ && (regularFile_ || file_.readyWithoutWaiting())))) {
                read = true;
            } else {
                // The threads' next finished step, or a while: for a pipe, its bytes are looked
                // for now and then, and the user is heeded after every wait, however long the
                // threads take over a block.
                workDone_.wait_for(lock, HeedingWait);
                waited = true;
            }
        }
        if (waited) file_.heed();
        if (read) readBlock(needed);
    }
}

void Conductor::stopWorkers() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    workToDo_.notify_all();
    for (const std::unique_ptr<Worker>& worker : workers_) {
        if (worker->thread.joinable()) worker->thread.join();
    }
}

void Conductor::goAlone() {
    stopWorkers();
    // The first failure is kept: the threads set it only while it is empty.
    std::exception_ptr failure;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        failure = workerFailure_;
    }
    // Memory or a thread refused: the calling thread reads on alone, which needs neither.
    // Anything else is the program's own failure, and ends the reading.
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) {
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    alone_ = true;
    workersComplete_ = true;
    toSummarize_.clear();
    toParse_.clear();
}

void Conductor::readOnAlone(std::uint64_t number, std::size_t offset) {
    HeldBlocks rest(*this, number, offset);
    NumberReader<HeldBlocks> numbers(rest);
    ReadRecordsToEnd(numbers, mode_, current_, place_);
}

void Conductor::release(std::uint64_t number, bool passed) {
    const Block* block = awaitBlock(number, Block::Stage::Parsed);
    // A block that a record ran across from end to end holds no record of its own.
    if (block == nullptr || number != firstHeld_ || (!alone_ && passed && block->recordStart)) {
        throw std::logic_error("object list blocks out of step");
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    std::unique_ptr<Block> taken = std::move(held_.front());
    held_.pop_front();
    ++firstHeld_;
    taken->fault = nullptr;
    spare_.push_back(std::move(taken));
}

// Only the drawing: what the threads' records left in their current objects and glyph queues
// is not the chart's, as nothing reads those after a list (the chart's next text resets the
// queue, and the next chart writes the current object before it reads it).
void Conductor::lay(Block& block) { display_.graphics().lay(block.layer); }

void Conductor::run() {
    std::uint64_t number = 0;
    std::size_t offset = 0;  // where the next record's reading begins in that block
    for (;;) {
        Block* block = awaitBlock(number, Block::Stage::Parsed);
        if (alone_) {
            readOnAlone(number, offset);
            return;
        }
        if (block == nullptr) {
            // The next record begins at the end of the file.
            HeldBlocks rest(*this, number, 0);
            NumberReader<HeldBlocks> numbers(rest);
            ReadRecord(numbers);
            throw std::logic_error("object list read past its end");
        }
        const bool inStep = block->recordStart ? *block->recordStart == offset : offset == block->size;
        if (!inStep) throw std::logic_error("object list blocks out of step");
        lay(*block);
        switch (block->ending) {
        case Ending::EndRecord:
            return;
        case Ending::Fault:
            std::rethrow_exception(block->fault);
        case Ending::NoRecordStart:
        case Ending::AtBlockEnd:
            release(number, false);
            ++number;
            offset = 0;
            continue;
        case Ending::RunsOn:
            break;
        }
        // A record across blocks: read here, through the blocks, and placed on the chart.
        HeldBlocks across(*this, number, block->runsOnFrom);
        NumberReader<HeldBlocks> numbers(across);
        const ObjectRecord record = ReadRecord(numbers);
        if (record.raHours == EndRecordHours) return;
        SetFromRecord(record, mode_, current_);
        place_(current_);
        numbers.settle();
        runningOn_ = false;
        if (across.inFile()) {
            across.leaveFile();
            number = restartBlocks();
            offset = 0;
        } else if (across.number() == number) {
            // Still in the block: only at the end of the file, where the next record begins.
            release(number, false);
            ++number;
            offset = 0;
        } else {
            number = across.number();
            offset = across.offset();
        }
    }
}

void Conductor::work(Worker& worker) {
    try {
        for (;;) {
            Block* block = nullptr;
            bool summarizing = false;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                workToDo_.wait(lock, [this] { return stopping_ || !toSummarize_.empty() || !toParse_.empty(); });
                if (stopping_) return;
                // The earliest block's step first: the blocks are laid in file order.
                summarizing = toParse_.empty() ||
                              (!toSummarize_.empty() && toSummarize_.front()->number <= toParse_.front()->number);
                FixedQueue<Block*>& queue = summarizing ? toSummarize_ : toParse_;
                block = queue.front();
                queue.pop_front();
            }
            if (summarizing) {
                summarize(*block);
            } else {
                parse(*block, worker);
            }
            std::size_t waiting = 0;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                if (summarizing) {
                    block->stage = Block::Stage::Summarized;
                    // A block that must be followed byte by byte is followed here, without the
                    // lock, so that the calling thread goes on reading and heeding the user.
                    for (Block* follow = startBlocks(); follow != nullptr; follow = startBlocks()) {
                        lock.unlock();
                        const ReadingPoint after =
                            FollowBlock(follow->bytes.get(), follow->size, follow->start);
                        lock.lock();
                        followed(*follow, after);
                    }
                } else {
                    block->stage = Block::Stage::Parsed;
                }
                waiting = toSummarize_.size() + toParse_.size();
            }
            // This thread takes the next step itself; others are woken only for the steps beyond.
            for (std::size_t more = 1; more < waiting && more < static_cast<std::size_t>(threads_); ++more) workToDo_.notify_one();
            if (!summarizing) workDone_.notify_one();
        }
    } catch (...) {
        // Memory refused in the middle of a step: the calling thread ends the reading with it.
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!workerFailure_) workerFailure_ = std::current_exception();
        }
        workDone_.notify_all();
    }
}

void Conductor::summarize(Block& block) {
    block.summary = SummarizeBlock(block.bytes.get(), block.size);
}

Block* Conductor::startBlocks() {
    for (Block* block = heldBlock(nextToStart_); block != nullptr && block->stage == Block::Stage::Summarized;
         block = heldBlock(nextToStart_)) {
        if (following_) return nullptr;
        const ReadingPoint start = nextStart_;
        block->start = start;
        if (!block->summary.complete) {
            following_ = true;
            return block;
        }
        ReadingPoint after = block->summary.after[start.state];
        after.numberInRecord =
            static_cast<std::uint8_t>((start.numberInRecord + after.numberInRecord) % list_format::NumbersPerRecord);
        followed(*block, after);
    }
    return nullptr;
}

void Conductor::followed(Block& block, ReadingPoint after) {
    following_ = false;
    nextStart_ = after;
    block.stage = Block::Stage::Started;
    toParse_.push_back(&block);
    ++nextToStart_;
}

void Conductor::parse(Block& block, Worker& worker) {
    block.fault = nullptr;
    block.recordStart = FirstRecordStart(block.bytes.get(), block.size, block.start);
    block.ending = Ending::NoRecordStart;
    CurrentObject& current = worker.current;
    if (block.recordStart) {
        const unsigned char* begin = block.bytes.get();
        OneBlock bytes(begin, begin + *block.recordStart, begin + block.size);
        NumberReader<OneBlock> numbers(bytes);
        for (;;) {
            const std::size_t from = bytes.offset();
            if (stopping_.load(std::memory_order_relaxed)) break;  // nobody lays the block
            if (from == block.size) {
                block.ending = Ending::AtBlockEnd;
                break;
            }
            bytes.forget();
            try {
                const ObjectRecord record = ReadRecord(numbers);
                if (bytes.lookedPast()) {
                    block.ending = Ending::RunsOn;
                    block.runsOnFrom = from;
                    break;
                }
                if (record.raHours == EndRecordHours) {
                    block.ending = Ending::EndRecord;
                    break;
                }
                // The separator after the record belongs to it: the next one begins after it.
                numbers.settle();
                if (bytes.lookedPast()) {
                    block.ending = Ending::RunsOn;
                    block.runsOnFrom = from;
                    break;
                }
                SetFromRecord(record, mode_, current);
                worker.placing->place(current);
            } catch (const std::bad_alloc&) {
                throw;  // the thread's failure, not the block's
            } catch (...) {
                // A record that reached the block's end is read again across the blocks,
                // where its fault, if it has one, is found in its turn.
                if (bytes.lookedPast()) {
                    block.ending = Ending::RunsOn;
                    block.runsOnFrom = from;
                } else {
                    block.ending = Ending::Fault;
                    block.fault = std::current_exception();
                }
                break;
            }
        }
    }
    worker.display.graphics().takeLayer(block.layer);
}

}  // namespace

void PlotObjectListOnThreads(const Files& files, const std::string& fileName, ObjectListMode mode,
                             CurrentObject& current, const PlaceOperation& place, Display& display,
                             PlacingCopies& copies, const ReadingThreads& threading) {
    OpenedFile opened = OpenList(files, fileName);
    const long long length = opened.file.regularFileLength();
    if (threading.threads <= 1 || display.mode() != ScreenMode::Graphics ||
        (length >= 0 && length < threading.threadsFrom) || threading.blockSize == 0) {
        ReadInOnePass(opened.file, mode, current, place);
        return;
    }
    std::optional<Conductor> conductor;
    conductor.emplace(opened.file, mode, current, place, display, copies, threading);
    if (!conductor->start()) {
        // Neither the blocks' memory nor a thread could be had: one pass gives the same.
        conductor.reset();
        ReadInOnePass(opened.file, mode, current, place);
        return;
    }
    conductor->run();
}

}  // namespace zenovar
