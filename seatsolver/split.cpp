// A long completion test, split among threads.  The first thread (the
// lead) unfolds the node a level or a few deeper with completable(), which
// lists the nodes it reaches there (tasks) in the order it would search
// them.  Then every thread takes tasks in turn: it copies the node, replays
// the task's placements with viable() as completable() would, and searches
// on.  The first completion found stops the others; with none, the node has
// none.  A thread keeps its worker and its failed-state table for the whole
// process, and forgets the table's states at a new search: what failed once
// fails whichever test of the search meets it again.
//
// Only the completion found and the time depend on the number of threads,
// never the answer of the test: the ordered search keeps the first cell
// whose test says yes.
//
// What the threads share, who writes it, and why closing a split is safe:
// - The lead alone writes split.root, split.guided, split.tasks and
//   split.task, and only while the split is closed (split.next at or above
//   `closed`).  It opens the split by storing 0 in split.next; a worker
//   reads those fields only after its fetch_add on split.next returned a
//   number below split.tasks, so it read that store (or a later add) and
//   is ordered after the writes.
// - Closing is safe by the order of four sequentially consistent
//   operations, which all threads see in one total order: a worker adds 1
//   to split.running, then takes a number from split.next; the lead stores
//   `closed` in split.next, then waits until split.running is 0.  If a
//   worker's take came before the lead's store, its add came before too,
//   so the lead sees it and waits for that worker's leave().  If it came
//   after, the worker got a number at or above `closed` and leaves without
//   touching the split.  So once the lead has seen 0, no worker reads the
//   split any more and the lead may write it for the next one.  (A worker
//   that wakes late may take a task of that next split: its add to
//   split.running counts there, so that is safe, and any thread may search
//   any task.)  With weaker orderings the lead's load of split.running
//   could be ordered before its store and miss a worker.
// - A worker's leave() (a release) and the lead's load that finds 0 (an
//   acquire) also order the worker's writes (split.nodes, the completion)
//   before the lead reads them.  The completion is written under
//   split.lock by the first that finds one; split.found, which stops the
//   others, is only a hint, read relaxed.
// - The pool's lock orders the rest: the count of splits that wakes the
//   workers, the number of threads of the split opened, and closing.
#include "split.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "bounds.h"
#include "complete.h"
#include "state.h"

// In the namespace of each version of the search (isa.h).
namespace {

constexpr int closed = 1 << 30;  // split.next from here on: no split is open
constexpr auto sc = std::memory_order_seq_cst;

struct Split {
  Node root;                      // the node split
  bool guided;                    // the lead's control.guided at the split
  Path task[tuning::split_room];  // the nodes below it, in the order completable() would reach them
  int tasks = 0;                  // entries of task in use
  int search = 0;                 // the search the split belongs to, counted by forget_split_failures()
  std::atomic<int> next{closed};  // the next task to take
  std::atomic<int> running{0};    // threads between taking a task number and being done with it
  std::atomic<bool> found{false};  // a task found a completion: the others stop
  std::atomic<std::int64_t> nodes{0};  // nodes the tasks searched
  std::mutex lock;                // guards the completion
  int wit[maxc + 1];              // the completion found, as node.wit, node.last and node.last_at hold it
  int last[maxc + 1];
  int last_at[maxc];
};
Split split;

// The other threads: started at the first split and kept for the next ones.
struct Pool {
  std::mutex lock;               // guards splits, threads and closing, and the waits
  std::condition_variable wake;  // a split was opened, or the pool is closing
  std::condition_variable idle;  // split.running came down to zero
  long splits = 0;               // splits opened
  int threads = 1;               // threads of the split opened last, the lead among them
  bool closing = false;          // the workers are to end
  std::vector<std::thread> workers;

  ~Pool() {
    {
      std::lock_guard<std::mutex> hold(lock);
      closing = true;
    }
    wake.notify_all();
    for (std::thread& w : workers) w.join();
  }
};
Pool pool;

// Brings the current node, a copy of the split node, to the task's node;
// false when viable() refutes a node on the way.
bool replay(const Path& task) {
  Node& node = self->node;
  Set* within = self->scratch.within;
  for (int i = 0; i < task.length; ++i) {
    for (int q : members(node.open)) within[q] = node.dom[q];
    seat(task.step[i].person, task.step[i].cell);
    if (!viable(within)) return false;
  }
  return true;
}

// Done with a task number: the lead may be waiting for the last.
void leave() {
  if (split.running.fetch_sub(1, sc) > 1) return;
  std::lock_guard<std::mutex> hold(pool.lock);  // so that the notice cannot come between its test and its wait
  pool.idle.notify_one();
}

// Searches tasks of the open split until none is left or one found a
// completion.  A worker passes the search its table holds states of, so
// that the table forgets them at a new search; the lead's own table was
// made to forget by prepare().
void take_tasks(int* search_known) {
  Worker& w = *self;
  for (;;) {
    split.running.fetch_add(1, sc);
    int k = split.next.fetch_add(1, sc);
    if (k >= closed || k >= split.tasks || split.found.load(std::memory_order_relaxed)) return leave();
    if (search_known && *search_known != split.search) {
      if (w.table) w.table->forget();
      *search_known = split.search;
    }
    w.node = split.root;
    w.control = {INT64_MAX, &split.found, false, split.guided, nullptr};
    std::int64_t before = w.node.nodes;
    bool done = replay(split.task[k]) && completable();
    split.nodes.fetch_add(w.node.nodes - before, std::memory_order_relaxed);
    if (done) {
      std::lock_guard<std::mutex> hold(split.lock);
      if (!split.found.load(std::memory_order_relaxed)) {
        std::copy(w.node.wit, w.node.wit + maxc + 1, split.wit);
        std::copy(w.node.last, w.node.last + maxc + 1, split.last);
        std::copy(w.node.last_at, w.node.last_at + maxc, split.last_at);
        split.found.store(true, std::memory_order_relaxed);
      }
    }
    leave();
  }
}

// A worker thread: index 0 is the first after the lead.  Its worker is
// allocated here, once; without the memory it takes no tasks.
void work(int index) {
  std::unique_ptr<Worker> mine(new (std::nothrow) Worker());
  self = mine.get();
  long seen = 0;
  int search = -1;
  for (;;) {
    int threads;
    {
      std::unique_lock<std::mutex> hold(pool.lock);
      pool.wake.wait(hold, [&] { return pool.closing || pool.splits != seen; });
      if (pool.closing) break;
      seen = pool.splits;
      threads = pool.threads;
    }
    if (mine && index < threads - 1) take_tasks(&search);
  }
  if (mine) std::free(mine->table);
}

void start_workers(int threads) {
  while (static_cast<int>(pool.workers.size()) < threads - 1) {
    try {
      pool.workers.emplace_back(work, static_cast<int>(pool.workers.size()));
    } catch (const std::exception&) {
      return;  // fewer threads: the split still finishes, with those there are
    }
  }
}

// Lists the nodes `depth` placements below the split node, as completable()
// reaches them.  True when it met a complete seating on the way, kept as
// completable() keeps it; sets full when the list ran out of room.
bool unfold(int depth, bool& full) {
  Worker& w = *self;
  Unfold at{depth, {}};
  w.node = split.root;  // each unfolding starts from the split node as it was
  split.tasks = 0;
  w.control = {INT64_MAX, nullptr, false, split.guided, &at};
  bool done = completable();
  full = w.control.gave_up;
  w.control.unfold = nullptr;
  return done;
}

}  // namespace

void list_task() {
  Control& control = self->control;
  if (split.tasks == tuning::split_room) {
    control.gave_up = true;
    return;
  }
  split.task[split.tasks++] = control.unfold->path;
}

bool completable_split() {
  Worker& w = *self;
  split.root = w.node;
  split.guided = w.control.guided;
  int threads = drive.threads;
  // Deeper while there are few tasks for the threads; a level that overflows
  // the list is given up for the one above it, which fitted.
  bool full = false;
  for (int depth = 1;; ++depth) {
    if (unfold(depth, full)) return true;
    if (full) {
      unfold(depth - 1, full);
      break;
    }
    if (split.tasks == 0) return false;  // viable() refuted every node on the way
    if (depth == tuning::split_depth || split.tasks >= tuning::split_tasks * threads) break;
  }
  std::int64_t unfolded = w.node.nodes - split.root.nodes;  // nodes of the last unfolding
  start_workers(threads);
  split.found.store(false, std::memory_order_relaxed);
  split.nodes.store(0, std::memory_order_relaxed);
  split.next.store(0, sc);  // open
  {
    std::lock_guard<std::mutex> hold(pool.lock);
    ++pool.splits;
    pool.threads = threads;
  }
  pool.wake.notify_all();
  take_tasks(nullptr);
  split.next.store(closed, sc);
  {
    std::unique_lock<std::mutex> hold(pool.lock);
    pool.idle.wait(hold, [] { return split.running.load(sc) == 0; });
  }
  w.node = split.root;
  w.node.nodes += unfolded + split.nodes.load(std::memory_order_relaxed);
  w.control = {INT64_MAX, nullptr, false, split.guided, nullptr};
  if (!split.found.load(std::memory_order_relaxed)) return false;
  std::copy(split.wit, split.wit + maxc + 1, w.node.wit);
  std::copy(split.last, split.last + maxc + 1, w.node.last);
  std::copy(split.last_at, split.last_at + maxc, w.node.last_at);
  return true;
}

void forget_split_failures() { ++split.search; }

long splits_opened() {
  std::lock_guard<std::mutex> hold(pool.lock);
  return pool.splits;
}
