#pragma once

namespace zarvelingtop {

// Takes the two capabilities that let root read any file out of this process and out of what it
// executes, and answers whether that worked: root regains at exec what the bounding set and the
// inheritable set still hold, and only a process with the right to change them can drop them from
// the bounding set. Only for a child process that ends after its test.
bool GiveUpReadOverride();

}  // namespace zarvelingtop
