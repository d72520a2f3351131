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

}  // namespace kv
