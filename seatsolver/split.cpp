// A long completion test, split among threads.  The first thread unfolds
// the node a level or a few deeper, as completable() would, and lists the
// nodes it reaches there (tasks) in the order completable() would search
// them.  Then every thread takes tasks in turn: it copies the node, replays
// the task's placements with viable() as completable() would, and searches
// on.  The first completion found stops the others; with none, the node has
// none.  A thread keeps its own failed-state table for the whole search:
// what failed once fails whichever test meets it again.
//
// Only the completion found and the time depend on the number of threads,
// never the answer of the test: the ordered search keeps the first cell
// whose test says yes.
#include "split.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "bounds.h"
#include "complete.h"
#include "search.h"
#include "state.h"

int search_threads = 1;

namespace seatsearch {
namespace {

struct Task {
  int length;                       // placements in path
  Child path[tuning::split_depth];  // the placements that lead from the split node to the task's node
};

// What the threads of a split share.  The first thread fills the plain
// fields while the split is closed, then opens it; the others read them
// only after taking a task number below `closed`.
constexpr int closed = 1 << 30;  // next from here on: no split is open

struct Split {
  Node root;                      // the node split
  Task task[tuning::split_room];  // the nodes below it, in the order completable() would reach them
  int search = 0;                 // the search the split belongs to, counted by forget_split_failures()
  std::atomic<int> tasks;         // entries of task in use
  std::atomic<int> next{closed};  // the next task to take
  std::atomic<int> running;       // threads between taking a task number and being done with it
  std::atomic<bool> found;        // a task found a completion: the others stop
  std::atomic<long> nodes;        // nodes the tasks searched
  std::mutex lock;                // guards the completion
  int wit[maxc + 1];              // the completion found, as node.wit, node.last and node.last_at hold it
  int last[maxc + 1];
  int last_at[maxc];
};
Split split;

// The other threads: started at the first split and kept for the next ones.
// A worker that wakes late finds the split closed, or the next one open,
// and either is fine.
struct Pool {
  std::mutex lock;                // guards splits and closing, and the waits
  std::condition_variable wake;   // a split was opened, or the pool is closing
  std::condition_variable idle;   // running came down to zero
  long splits = 0;                // splits opened
  bool closing = false;           // the workers are to end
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

static_assert(std::is_trivially_copyable_v<FailedTable> && std::is_trivially_destructible_v<FailedTable>,
              "a worker's table lives in zeroed memory from calloc");

// Unfolds the current node, whose viable() said yes, down to `depth`
// placements below the split node as completable() would, and lists the
// nodes reached there.  True when it met a complete seating on the way,
// kept as completable() keeps it.  Sets full when the list ran out of room.
bool gather(int depth, Task& path, bool& full) {
  if (!any(node.open)) {
    keep_witness();
    return true;
  }
  if (path.length == depth) {
    int k = split.tasks.load();
    if (k == tuning::split_room)
      full = true;
    else
      split.task[k] = path, split.tasks = k + 1;
    return false;
  }
  ++node.nodes;
  int unseated = count(node.open);
  if (unseated >= tuning::memo_persons && !table->empty()) {
    make_key(node.dom);
    if (table->covers(scratch.key, scratch.keylen)) return false;
  }
  Branch b = choose();
  Set* within = scratch.parent_dom[unseated];
  for (int q : members(node.open)) within[q] = node.dom[q];
  Child child[maxc + 1];
  int n = children(b, within, child);
  for (int i = 0; i < n && !full; ++i) {
    seat(child[i].person, child[i].cell);
    path.path[path.length++] = child[i];
    bool done = viable(within) && gather(depth, path, full);
    --path.length;
    unseat(child[i].person, child[i].cell);
    if (done) return true;
  }
  return false;
}

// Brings the current node, a copy of the split node, to the task's node;
// false when viable() refutes a node on the way.
bool replay(const Task& task) {
  Set within[maxc + 1];
  for (int i = 0; i < task.length; ++i) {
    for (int q : members(node.open)) within[q] = node.dom[q];
    seat(task.path[i].person, task.path[i].cell);
    if (!viable(within)) return false;
  }
  return true;
}

// Done with a task number: the first thread may be waiting for the last.
void leave() {
  if (--split.running > 0) return;
  std::lock_guard<std::mutex> hold(pool.lock);  // so that the notice cannot come between its test and its wait
  pool.idle.notify_one();
}

// Searches tasks of the open split until none is left or one found a
// completion.  A worker passes the search its table holds states of, so
// that the table forgets them at a new search; the first thread's own table
// was made to forget by reset_state().
void take_tasks(int* search_known) {
  for (;;) {
    ++split.running;
    int k = split.next.fetch_add(1);
    if (k >= closed || k >= split.tasks.load() || split.found.load()) return leave();
    if (search_known && *search_known != split.search) {
      table->forget();
      *search_known = split.search;
    }
    node = split.root;
    node.stop = &split.found;
    long before = node.nodes;
    bool done = replay(split.task[k]) && completable();
    split.nodes += node.nodes - before;
    if (done) {
      std::lock_guard<std::mutex> hold(split.lock);
      if (!split.found.load()) {
        for (int q = 0; q <= maxc; ++q) split.wit[q] = node.wit[q], split.last[q] = node.last[q];
        for (int c = 0; c < maxc; ++c) split.last_at[c] = node.last_at[c];
        split.found = true;
      }
    }
    leave();
  }
}

void work(int index) {
  // Zeroed by the system page by page as it is used, so an unused table
  // costs nothing.  Without one the worker takes no tasks.
  auto* mine = static_cast<FailedTable*>(std::calloc(1, sizeof(FailedTable)));
  table = mine;
  long seen = 0;
  int search = -1;
  for (;;) {
    {
      std::unique_lock<std::mutex> hold(pool.lock);
      pool.wake.wait(hold, [&] { return pool.closing || pool.splits != seen; });
      if (pool.closing) break;
      seen = pool.splits;
    }
    if (mine && index < search_threads - 1) take_tasks(&search);
  }
  std::free(mine);
}

void start_workers() {
  while (static_cast<int>(pool.workers.size()) < search_threads - 1) {
    try {
      pool.workers.emplace_back(work, static_cast<int>(pool.workers.size()));
    } catch (const std::exception&) {
      return;  // fewer threads: the split still finishes, with those there are
    }
  }
}

}  // namespace

bool completable_split() {
  // Deeper while there are few tasks for the threads; a level that overflows
  // the list is given up for the one above it, which fitted.
  split.root = node;  // before gather() leaves the doms of the nodes below in node.dom
  Task path{};
  bool full = false;
  // Each unfolding starts from the split node as it was: the one before
  // left the doms and takers of the nodes below in node.
  auto unfold = [&](int depth) {
    node = split.root;
    split.tasks = 0;
    full = false;
    return gather(depth, path, full);
  };
  for (int depth = 1;; ++depth) {
    if (unfold(depth)) return true;
    if (full) {
      unfold(depth - 1);
      break;
    }
    if (split.tasks == 0) return false;  // viable() refuted every node on the way
    if (depth == tuning::split_depth || split.tasks >= tuning::split_tasks * search_threads) break;
  }
  long unfolded = node.nodes - split.root.nodes;  // nodes of the last unfolding
  start_workers();
  split.found = false;
  split.nodes = 0;
  split.next = 0;  // open
  {
    std::lock_guard<std::mutex> hold(pool.lock);
    ++pool.splits;
  }
  pool.wake.notify_all();
  take_tasks(nullptr);
  split.next = closed;
  {
    std::unique_lock<std::mutex> hold(pool.lock);
    pool.idle.wait(hold, [] { return split.running.load() == 0; });
  }
  node = split.root;
  node.nodes += unfolded + split.nodes;
  if (!split.found) return false;
  for (int q = 0; q <= maxc; ++q) node.wit[q] = split.wit[q], node.last[q] = split.last[q];
  for (int c = 0; c < maxc; ++c) node.last_at[c] = split.last_at[c];
  return true;
}

void forget_split_failures() { ++split.search; }

long splits_opened() {
  std::lock_guard<std::mutex> hold(pool.lock);
  return pool.splits;
}

}  // namespace seatsearch

int default_search_threads() {
  if (const char* text = std::getenv("SEATSOLVER_THREADS")) {
    char* end = nullptr;
    long n = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && n >= 1 && n <= max_search_threads) return static_cast<int>(n);
  }
  unsigned hardware = std::thread::hardware_concurrency();
  return hardware == 0 ? 1 : static_cast<int>(std::min<unsigned>(hardware, default_search_cap));
}
