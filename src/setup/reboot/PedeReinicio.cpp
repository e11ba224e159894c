/*
 * Puts the restart question as a yes/no message and requests the restart only on yes.
 */
#include "setup/reboot/PedeReinicio.h"

#include "platform/forms/Mensagens.h"
#include "setup/reboot/Reinicio.h"

namespace zev {

bool pedeReinicio(QWidget* parent)
{
    if (!mensagemPergunta(parent, kTituloReinicio, kPerguntaReinicio))
        return false;
    pedeReinicioSistema();
    return true;
}

}  // namespace zev
