// A completion test split among threads: the subtrees a few levels below
// the current node are searched side by side.
#pragma once

// In the namespace of each version of the search (isa.h).

// completable() on the current node, right after viable() said yes, with
// the search below it shared among drive.threads threads.  Needs the
// neighbour check on (node.nodes > fixed.hard).  On yes, the completion
// found is kept as completable() keeps it.
bool completable_split();

// For completable() while the split node is unfolded: lists the current
// node as a task, or sets control.gave_up when the list is full.
void list_task();

// Splits opened in this process by this version of the search.
long splits_opened();

// Makes the other threads forget the failed states of the last search;
// prepare() calls it.
void forget_split_failures();
