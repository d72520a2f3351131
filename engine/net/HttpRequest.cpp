/*
 * Creates autoreleased requests, ties each response to its request by a retain and release pair,
 * and escapes text for query strings.
 */
#include "engine/net/HttpRequest.h"

#include <new>

#include "engine/net/HttpResponse.h"

namespace kv {

HttpRequest* HttpRequest::create() {
    HttpRequest* r = new (std::nothrow) HttpRequest();
    if (r) r->autorelease();
    return r;
}

HttpResponse::HttpResponse(HttpRequest* request) : m_request(request) {
    if (m_request) m_request->retain();
}

HttpResponse::~HttpResponse() {
    if (m_request) m_request->release();
}

std::string queryValue(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that bytes from 0x80 up still give table indices of 0 to 15: 0xC3 becomes
    // "%C3", a space "%20".
    for (unsigned char c : text) {
        const bool escaped = c <= 0x20 || c >= 0x7F || c == '&' || c == '=' || c == '#' || c == '%' || c == '+';
        if (escaped) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace kv
