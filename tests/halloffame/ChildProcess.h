// Forked children for the file tests: a save run as an ordinary user (root
// ignores permissions), under a resource limit, or as a second copy.
#pragma once

#include <functional>
#include <sys/types.h>

constexpr uid_t NOBODY = 65534;

// Runs body in a forked child; returns its result as the child's exit code,
// or 128 + the number of the signal that ended the child.
int RunInChild(const std::function<int()>& body);
// Starts body in a forked child and returns its process id at once.
pid_t StartChild(const std::function<int()>& body);
// How a child started so ended, as RunInChild says it.
int WaitForChild(pid_t child);
// Makes the process the ordinary user 65534, group 65534; false when it cannot.
bool BecomeNobody();
// Whether the tests can take another user's part (they run as root).
bool CanBecomeNobody();
