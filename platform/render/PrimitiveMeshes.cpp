/*
 * Puts the triangles of all shapes one after another into a single static vertex buffer and
 * remembers where each begins. A draw then needs only the shape's range: call Bind once, then Draw
 * for as many shapes as wanted.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <cstddef>

#include "platform/render/GlApi.h"

namespace rv {

PrimitiveMeshes::PrimitiveMeshes() {
  std::vector<Vertex> all;
  for (int i = 0; i < static_cast<int>(Shape::Count); ++i) {
    const std::vector<Vertex> shape = Build(static_cast<Shape>(i));
    // The range is taken before the append, so first is the shape's own start: after a shape of 36
    // vertices at 0, the next starts at 36.
    ranges_[i] = {static_cast<int>(all.size()), static_cast<int>(shape.size())};
    all.insert(all.end(), shape.begin(), shape.end());
  }
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Vertex)), all.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  // The vertex array records the buffer bound at this moment, so Bind need not bind the buffer
  // again.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glBindVertexArray(0);
}

PrimitiveMeshes::~PrimitiveMeshes() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void PrimitiveMeshes::Bind() const { glBindVertexArray(vertexArray_); }

// Draws from whatever vertex array is bound, so Bind must come first.
void PrimitiveMeshes::Draw(Shape shape) const {
  const Range& range = ranges_[static_cast<int>(shape)];
  glDrawArrays(GL_TRIANGLES, range.first, range.count);
}

}  // namespace rv
