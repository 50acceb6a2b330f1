#include "assets/embedded.h"

#include <cstddef>

#include "platform/stream.h"

// Written by the studio's embed file: one row a file, ended by a row of nulls.
struct EmbeddedFileRow {
  const char* name;
  const unsigned char* data;
  std::size_t length;
};
extern "C" const EmbeddedFileRow quorvane_embedded_files[];

int RegisterEmbeddedFiles() {
  int n = 0;
  for (const EmbeddedFileRow* r = quorvane_embedded_files; r->name; ++r)
    n += IncbinAdd(r->name, r->data, r->length);
  return n;
}
