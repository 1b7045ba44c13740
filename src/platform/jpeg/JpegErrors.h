#pragma once
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

// libjpeg reports errors by calling error_exit, whose default ends the
// process; this one jumps back to the caller's setjmp with the message kept.
struct JpegErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] inline void jpegFailWithMessage(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<JpegErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->escape, 1);
}
