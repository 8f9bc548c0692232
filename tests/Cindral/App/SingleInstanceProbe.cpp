// A later launch in the hand-over test: argv[1] is the socket, the rest are
// handed to the running copy. Exit code 0: handed over; 2: nobody listened.
#include "Platform/SingleInstanceChannel.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return 64;
    const QString socketPath = arguments.at(1);
    SingleInstanceChannel channel(socketPath);
    return channel.handOff(arguments.mid(2)) ? 0 : 2;
}
