#pragma once

#include <exception>
#include <string>

namespace rv {

// What the exception being handled says. Only inside a catch block.
inline std::string DescribeCurrentException() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace rv
