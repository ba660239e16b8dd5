#pragma once
// Marks what the shared library TevranoLogin exports. Everything else is built with hidden
// visibility, so a symbol is only part of the library's interface when it carries this mark.
#define TEVRANO_API __attribute__((visibility("default")))
