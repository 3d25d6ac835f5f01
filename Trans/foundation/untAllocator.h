#pragma once

// Asks the allocator to take its memory from the system in large pages
// where the system gives them on request (transparent huge pages in their
// "madvise" mode).  A translation holds every word of a sentence in a few
// heap objects of a kilobyte and more, and each of its passes walks all of
// them: with small pages, a long text spends a good part of its time on
// address translation.  Does nothing with the C library's allocator.
void UseLargeMemoryPages();
