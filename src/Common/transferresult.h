#pragma once

// How a file transfer ends. Any other result is a negative code of the link library or of the printer, in decimal.
constexpr char TRANSFER_RESULT_OK[] = "0";
constexpr char TRANSFER_RESULT_FAIL[] = "-1";
constexpr char TRANSFER_RESULT_SESSION_CLOSED[] = "-12"; ///< the printer closed the link session
constexpr char TRANSFER_RESULT_NEED_LEVEL[] = "-222";    ///< the printer waits for auto-levelling

// A result's message names the file between these two marks.
constexpr char transferFileNameMark[] = "filename:";
constexpr char transferFileMd5Mark[] = ", fileMd5:";
