// Boost.Asio's and Boost.Beast's non-template code (the I/O scheduler, the
// reactor, TLS, the HTTP parser, the WebSocket framing), compiled once here
// rather than inline in every source that uses the libraries. The platform
// library sets BOOST_ASIO_SEPARATE_COMPILATION and
// BOOST_BEAST_SEPARATE_COMPILATION for itself and everything that links it.
#include <boost/asio/impl/src.hpp>
#include <boost/asio/ssl/impl/src.hpp>
#include <boost/beast/src.hpp>
