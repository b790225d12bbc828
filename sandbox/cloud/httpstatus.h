/*
 * Gives names to the HTTP status codes of replies, as plain int constants.
 */
#pragma once

namespace Sandbox::HttpStatus {

constexpr int partialContent = 206;
constexpr int found = 302;
constexpr int unauthorized = 401;
constexpr int notFound = 404;
constexpr int rangeNotSatisfiable = 416;
constexpr int serviceUnavailable = 503;

} // namespace Sandbox::HttpStatus
